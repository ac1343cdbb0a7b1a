// The Webeco interface (the class's identity is in the protocol ids).
#pragma once

#include "platform/contracts/protocol_interfaces.h"

namespace kelo::webeco {

struct IProtocolWebeco : kelo::protocols::IProtocol {
  KELO_IID(0xF721388A, 0x0425, 0x4C36, 0xA8, 0x2E, 0xB8, 0xC1, 0x5B, 0x82, 0x7D, 0x8C);
  using Base = kelo::protocols::IProtocol;
};

}  // namespace kelo::webeco
