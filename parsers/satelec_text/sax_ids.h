// Identities of the Satelec printer-text parser: its interface (the class
// identity is in the parser ids).
#pragma once

#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserSatelecText : IParser {
  KELO_IID(0xCF5975D0, 0xEF58, 0x4BC9, 0x97, 0xF8, 0x59, 0xAD, 0x8A, 0xA8, 0x38, 0xDB);
  using Base = IParser;
};

namespace kelo::parsers::sax {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserSatelecText>.text;

}  // namespace kelo::parsers::sax
