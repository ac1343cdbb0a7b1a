// Identities of the HMC HV steriliser stream parser: its interface and the
// identifier of its one sensor (the class identity is in the parser ids).
#pragma once

#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserHmcHv : IParser {
  KELO_IID(0xBD425CBB, 0x271F, 0x4351, 0xBE, 0x55, 0x70, 0x11, 0xCA, 0x71, 0x08, 0x04);
  using Base = IParser;
};

namespace kelo::parsers::hmc {

inline constexpr const char* kHvClsidText = kGuidText<CLSID_ComParserHmcHv>.text;
inline constexpr const char* kHvSensor01 = "{798C419F-6C17-44D4-B4D3-7A9B4CBEACF6}";

}  // namespace kelo::parsers::hmc
