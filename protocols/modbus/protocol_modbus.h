// The ModBus text command interface (the class's identity is in the protocol ids).
#pragma once

#include "platform/contracts/protocol_interfaces.h"

namespace kelo::modbus {

struct IProtocolModBus : kelo::protocols::IProtocol {
  KELO_IID(0x137E071F, 0x213A, 0x4E53, 0x98, 0x12, 0xA0, 0xA9, 0xF2, 0x81, 0xCB, 0x88);
  using Base = kelo::protocols::IProtocol;
};

}  // namespace kelo::modbus
