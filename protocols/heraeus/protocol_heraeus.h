// The Heraeus oven interface (the classes' identities are in the protocol ids).
#pragma once

#include "platform/contracts/protocol_interfaces.h"

namespace kelo::heraeus {

struct IProtocolHeraeus : kelo::protocols::IProtocol {
  KELO_IID(0x88CDBC49, 0x83B7, 0x4D2E, 0xA2, 0x25, 0xE1, 0xB6, 0x9E, 0xE8, 0x8D, 0x3A);
  using Base = kelo::protocols::IProtocol;
};

}  // namespace kelo::heraeus
