// The poll module's interface (its classes' identities are in the protocol ids).
#pragma once

#include "platform/contracts/protocol_interfaces.h"

namespace kelo::poll_simple {

struct IProtocolPoll : kelo::protocols::IProtocol {
  KELO_IID(0xE22E8AB4, 0xFD7D, 0x474A, 0x87, 0xBC, 0xA9, 0x6E, 0xC4, 0xFF, 0x06, 0xFF);
  using Base = kelo::protocols::IProtocol;
};

}  // namespace kelo::poll_simple
