// The Sirona DAC protocol interface (the classes' identities are in the protocol ids).
#pragma once

#include "platform/contracts/protocol_interfaces.h"

namespace kelo::sirona_dac {

struct IProtocolDac : kelo::protocols::IProtocol {
  KELO_IID(0x9A7F584D, 0x04AE, 0x4F5E, 0xAF, 0xA1, 0xE1, 0x2B, 0xC0, 0x52, 0xC0, 0xD4);
  using Base = kelo::protocols::IProtocol;
};

}  // namespace kelo::sirona_dac
