// CProtocolStateJumo: the Modbus RTU master of a Jumo controller. Its frame
// chain reads input binaries, device informations and input analogues in
// turn; a time-out starts the round again with the input binaries.
#pragma once

#include "protocols/framework/protocol_state.h"

namespace kelo::jumo {

class CProtocolStateJumo : public kelo::protocols::CProtocolStateExt {
 public:
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> CreateFirstFrame() override;
};

}  // namespace kelo::jumo
