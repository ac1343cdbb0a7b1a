// The Sirona value poll interface (the class's identity is in the protocol ids).
#pragma once

#include "platform/contracts/protocol_interfaces.h"

namespace kelo::sirona {

struct IProtocolSirona : kelo::protocols::IProtocol {
  KELO_IID(0xEF01053B, 0xBC79, 0x4384, 0xA6, 0x42, 0xA3, 0x0D, 0x7A, 0x38, 0xC8, 0xBD);
  using Base = kelo::protocols::IProtocol;
};

}  // namespace kelo::sirona
