// Identities of the Prestige Medical steriliser text parser: its interface
// and the identifiers of its two sensors (the class identity is in the
// parser ids).
#pragma once

#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserPmGeneric : IParser {
  KELO_IID(0x369D2E44, 0x06EB, 0x4276, 0xBB, 0xD6, 0x75, 0x66, 0xE5, 0x38, 0x35, 0x89);
  using Base = IParser;
};

namespace kelo::parsers::prestige {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserPmGeneric>.text;
inline constexpr const char* kSensor01 = "{25109DF1-7F1F-4388-AEBB-9FF85A0E4355}";
inline constexpr const char* kSensor02 = "{25109DF2-7F1F-4388-AEBB-9FF85A0E4355}";

}  // namespace kelo::parsers::prestige
