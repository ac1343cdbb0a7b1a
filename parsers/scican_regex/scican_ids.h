// Identities of the SciCan Hydrim parser: its interface and its class id as
// text (the class's identity is in the parser ids).
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserSciCanRegEx : IParser {
  KELO_IID(0x51776D00, 0x3B8E, 0x4940, 0xA1, 0xB8, 0x56, 0x46, 0x24, 0x15, 0xE8, 0xA5);
  using Base = IParser;
};

namespace kelo::parsers::scican {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserSciCanRegEx>.text;

}  // namespace kelo::parsers::scican
