// Identities of the HMC HG steriliser printout parser: its interface and
// the identifiers of its three sensors (the class identity is in the
// parser ids).
#pragma once

#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserHmcHg : IParser {
  KELO_IID(0xC35EA180, 0x0B11, 0x4DA9, 0xA3, 0x73, 0x47, 0x53, 0xB7, 0x17, 0x66, 0x4F);
  using Base = IParser;
};

namespace kelo::parsers::hmc {

inline constexpr const char* kHgClsidText = kGuidText<CLSID_ComParserHmcHg>.text;
inline constexpr const char* kHgSensor01 = "{0ED0C965-E055-4645-82BC-C9B19D1D4965}";
inline constexpr const char* kHgSensor02 = "{0ED0C966-E055-4645-82BC-C9B19D1D4965}";
inline constexpr const char* kHgSensor03 = "{0ED0C967-E055-4645-82BC-C9B19D1D4965}";

}  // namespace kelo::parsers::hmc
