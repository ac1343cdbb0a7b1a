// Identities of the Faro printer text parser: its interface (the class
// identity is in the parser ids).
#pragma once

#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserFaroGeneric : IParser {
  KELO_IID(0x5439DD4C, 0x9A79, 0x40FF, 0x96, 0xA1, 0xD5, 0x8D, 0xDF, 0xC3, 0x61, 0x5C);
  using Base = IParser;
};

namespace kelo::parsers::faro {

inline constexpr const char* kGenericClsidText = kGuidText<CLSID_ComParserFaroGeneric>.text;

}  // namespace kelo::parsers::faro
