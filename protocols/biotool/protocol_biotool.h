// The Biotool interface (the class's identity is in the protocol ids).
#pragma once

#include "platform/contracts/protocol_interfaces.h"

namespace kelo::biotool {

struct IProtocolBiotool : kelo::protocols::IProtocol {
  KELO_IID(0xA8220579, 0xAE8D, 0x405C, 0x8C, 0x65, 0x5B, 0x5F, 0x52, 0x67, 0xEC, 0x08);
  using Base = kelo::protocols::IProtocol;
};

}  // namespace kelo::biotool
