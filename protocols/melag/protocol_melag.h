// The Melag sealer interface (the class's identity is in the protocol ids).
#pragma once

#include "platform/contracts/protocol_interfaces.h"

namespace kelo::melag {

struct IProtocolMelag : kelo::protocols::IProtocol {
  KELO_IID(0x4298A1D3, 0x40A3, 0x4C8D, 0xAD, 0x33, 0x6D, 0x54, 0x4E, 0x61, 0xF7, 0x70);
  using Base = kelo::protocols::IProtocol;
};

}  // namespace kelo::melag
