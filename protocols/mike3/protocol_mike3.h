// The Mike3 washer interface (the class's identity is in the protocol ids).
#pragma once

#include "platform/contracts/protocol_interfaces.h"

namespace kelo::mike3 {

struct IProtocolMike3 : kelo::protocols::IProtocol {
  KELO_IID(0xE23981DB, 0xB3AB, 0x49D9, 0x9C, 0xD4, 0x5E, 0x7F, 0x9E, 0xE0, 0xFE, 0xBA);
  using Base = kelo::protocols::IProtocol;
};

}  // namespace kelo::mike3
