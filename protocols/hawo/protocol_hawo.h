// The Hawo interface (the classes' identities are in the protocol ids).
#pragma once

#include "platform/contracts/protocol_interfaces.h"

namespace kelo::hawo {

struct IProtocolHawo : kelo::protocols::IProtocol {
  KELO_IID(0x25CA0E15, 0x456E, 0x4C13, 0x8E, 0x73, 0xA4, 0xE1, 0x12, 0xF7, 0x78, 0xC4);
  using Base = kelo::protocols::IProtocol;
};

}  // namespace kelo::hawo
