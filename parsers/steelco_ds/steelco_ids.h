// Identities of the SteelCo washer parsers: their interfaces and their class
// ids as text (the classes' identities are in the parser ids).
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserSteelCoDs50 : IParser {
  KELO_IID(0x627E9127, 0x1751, 0x4109, 0x9F, 0xC9, 0xB6, 0xF2, 0x1D, 0xE1, 0xF1, 0x80);
  using Base = IParser;
};

struct IParserSteelCoDrs50 : IParser {
  KELO_IID(0xB7F9CF36, 0x29E3, 0x400E, 0x8D, 0x89, 0xBA, 0xD5, 0xBD, 0xDF, 0x9B, 0x7A);
  using Base = IParser;
};

namespace kelo::parsers::steelco {

inline constexpr const char* kDs50ClsidText = kGuidText<CLSID_ComParserSteelCoDs50>.text;
inline constexpr const char* kDrs50ClsidText = kGuidText<CLSID_ComParserSteelCoDrs50>.text;

}  // namespace kelo::parsers::steelco
