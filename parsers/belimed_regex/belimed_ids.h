// Identities of the Belimed steriliser parser: its interface, its class id
// as text (the class's identity is in the parser ids) and the device subtype
// that chooses the short German printout.
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserBelimedRegEx : IParser {
  KELO_IID(0x2FF1770B, 0x5133, 0x4C08, 0xBC, 0x28, 0x6A, 0x97, 0x64, 0x4F, 0x89, 0x57);
  using Base = IParser;
};

namespace kelo::parsers::belimed {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserBelimedRegEx>.text;

// Variant B; every other subtype reads variant A.
inline constexpr int kSubtypeShortPrintout = 1;

}  // namespace kelo::parsers::belimed
