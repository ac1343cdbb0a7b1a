// The Euronda autoclave interface (the class's identity is in the protocol ids).
#pragma once

#include "platform/contracts/protocol_interfaces.h"

namespace kelo::euronda {

struct IProtocolEuronda : kelo::protocols::IProtocol {
  KELO_IID(0x3DBE71FC, 0xB3CE, 0x4AA7, 0xA1, 0xD9, 0x3E, 0xA6, 0x4F, 0x84, 0x95, 0xA5);
  using Base = kelo::protocols::IProtocol;
};

}  // namespace kelo::euronda
