// Identities of the Melag printer-text parser: its interface (the class
// identity is in the parser ids).
#pragma once

#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserMelagText : IParser {
  KELO_IID(0x5B7FDF14, 0x0677, 0x4C5E, 0xBD, 0xA3, 0x7C, 0x36, 0x3A, 0x66, 0x26, 0xED);
  using Base = IParser;
};

namespace kelo::parsers::melag_text {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserMelagText>.text;

}  // namespace kelo::parsers::melag_text
