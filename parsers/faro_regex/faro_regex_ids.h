// Identities of the Faro steriliser parser: its interface and its class id
// as text (the class's identity is in the parser ids).
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserFax : IParser {
  KELO_IID(0x3BB3027D, 0x1501, 0x4F95, 0x93, 0xF1, 0x5E, 0xD6, 0x7A, 0xEE, 0xB3, 0x91);
  using Base = IParser;
};

namespace kelo::parsers::faro {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserFaroRegEx>.text;

}  // namespace kelo::parsers::faro
