// Identities of the Smeg washer-disinfector parser: its interface and its
// class id as text (the class's identity is in the parser ids).
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserSmegWd : IParser {
  KELO_IID(0xB7EF42ED, 0x6F83, 0x4070, 0x87, 0x5B, 0x08, 0xE6, 0xD3, 0xF2, 0xA4, 0x30);
  using Base = IParser;
};

namespace kelo::parsers::smeg_wd {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserSmegWd>.text;

}  // namespace kelo::parsers::smeg_wd
