// The Profitronic controller interface (the class's identity is in the protocol ids).
#pragma once

#include "platform/contracts/protocol_interfaces.h"

namespace kelo::profitronic {

struct IProtocolProfitronic : kelo::protocols::IProtocol {
  KELO_IID(0xAC60AA56, 0x4A37, 0x480F, 0xAE, 0x23, 0xC1, 0x53, 0xAC, 0x83, 0x8F, 0xA7);
  using Base = kelo::protocols::IProtocol;
};

}  // namespace kelo::profitronic
