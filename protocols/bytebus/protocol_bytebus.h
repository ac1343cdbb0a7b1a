// The ByteBus interfaces (the classes' identities are in the protocol ids).
#pragma once

#include "platform/contracts/protocol_interfaces.h"

namespace kelo::bytebus {

struct IProtocolByteBus : kelo::protocols::IProtocol {
  KELO_IID(0x35FD98D5, 0x4503, 0x46F9, 0x98, 0x21, 0x02, 0x55, 0x1F, 0x06, 0xD9, 0x03);
  using Base = kelo::protocols::IProtocol;
};

// The event interface the PS class offers sinks for; it fires no event.
inline constexpr IID DIID__IProtocolEvents = {
    0xC8EDC8F1, 0xEF2E, 0x4A92, {0x89, 0x5A, 0xB2, 0x32, 0x43, 0x8C, 0x3F, 0x85}};

}  // namespace kelo::bytebus
