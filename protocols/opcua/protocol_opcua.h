// The OPC UA interface (the class's identity is in the protocol ids).
#pragma once

#include "platform/contracts/protocol_interfaces.h"

namespace kelo::opcua_protocol {

struct IProtocolOpcUa : kelo::protocols::IProtocol {
  KELO_IID(0xAF1A9A10, 0xFA9A, 0x426E, 0x80, 0xE7, 0xE4, 0xB9, 0x70, 0xF2, 0xE3, 0x35);
  using Base = kelo::protocols::IProtocol;
};

}  // namespace kelo::opcua_protocol
