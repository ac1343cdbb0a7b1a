// The printer emulation's interface (the class's identity is in the protocol ids).
#pragma once

#include "platform/contracts/protocol_interfaces.h"

namespace kelo::printer_protocol {

struct IProtocolPrinter : kelo::protocols::IProtocol {
  KELO_IID(0x4DD1B568, 0x2AE4, 0x48FD, 0x8D, 0xE7, 0xA9, 0x0E, 0x5A, 0xF3, 0x49, 0x1A);
  using Base = kelo::protocols::IProtocol;
};

}  // namespace kelo::printer_protocol
