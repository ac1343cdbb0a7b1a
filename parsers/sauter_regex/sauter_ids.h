// Identities of the Sauter steriliser parser: its interface and its class id
// as text (the class's identity is in the parser ids).
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserSauterRegEx : IParser {
  KELO_IID(0xE836566C, 0x1585, 0x44F4, 0xB5, 0x04, 0xEB, 0xD0, 0x5B, 0x50, 0xC5, 0xD7);
  using Base = IParser;
};

namespace kelo::parsers::sauter {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserSauterRegEx>.text;

// The device subtype whose printouts give the cycle's start and end.
inline constexpr int kSubtypePrintedTimes = 1;

}  // namespace kelo::parsers::sauter
