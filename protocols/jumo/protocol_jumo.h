// The Jumo interface (the class's identity is in the protocol ids).
#pragma once

#include "platform/contracts/protocol_interfaces.h"

namespace kelo::jumo {

struct IProtocolJumo : kelo::protocols::IProtocol {
  KELO_IID(0x5ECCCB6D, 0xFC4F, 0x461B, 0x90, 0xB8, 0x1C, 0xD5, 0x16, 0xE5, 0xFA, 0x22);
  using Base = kelo::protocols::IProtocol;
};

}  // namespace kelo::jumo
