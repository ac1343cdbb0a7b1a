// Identities of the Aesculap printer-text parser: its interface (the class
// identity is in the parser ids).
#pragma once

#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserAeskulapText : IParser {
  KELO_IID(0x96D21C4C, 0x1135, 0x45E4, 0x8E, 0x4B, 0x50, 0x03, 0xBC, 0x6A, 0xCE, 0xBE);
  using Base = IParser;
};

namespace kelo::parsers::aes {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserAeskulapText>.text;

}  // namespace kelo::parsers::aes
