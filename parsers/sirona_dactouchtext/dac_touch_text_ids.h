// Identities of the Sirona DAC Universal touch text parser: its interface
// and its class id as text (the class's identity is in the parser ids).
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserSironaDacTouchText : IParser {
  KELO_IID(0xF5EAB499, 0x12A0, 0x48DF, 0xB7, 0xD3, 0x48, 0x5A, 0x07, 0x6F, 0x99, 0x28);
  using Base = IParser;
};

namespace kelo::parsers::dac_touch_text {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserSironaDacTouchText>.text;

}  // namespace kelo::parsers::dac_touch_text
