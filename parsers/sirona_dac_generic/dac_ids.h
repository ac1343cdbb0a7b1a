// Identities of the Sirona DAC printer-text parser: its interface (the
// class identity is in the parser ids).
#pragma once

#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserDacGeneric : IParser {
  KELO_IID(0x7ED66F6A, 0x7551, 0x469F, 0xA2, 0x10, 0x3A, 0x46, 0xA9, 0x23, 0xAA, 0x78);
  using Base = IParser;
};

namespace kelo::parsers::dac {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserDacGeneric>.text;

}  // namespace kelo::parsers::dac
