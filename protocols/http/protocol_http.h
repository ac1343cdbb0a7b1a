// The interface of the web-interface protocol classes (the classes'
// identities are in the protocol ids): IProtocol, with no method of its own.
#pragma once

#include "platform/contracts/protocol_interfaces.h"

namespace kelo::http {

struct IProtocolHttp : kelo::protocols::IProtocol {
  KELO_IID(0x1464817B, 0x0041, 0x413B, 0xBB, 0x2D, 0x89, 0x4C, 0x96, 0xB7, 0x6A, 0x58);
  using Base = kelo::protocols::IProtocol;
};

}  // namespace kelo::http
