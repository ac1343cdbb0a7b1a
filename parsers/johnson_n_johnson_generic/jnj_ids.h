// Identities of the Johnson & Johnson Sterrad printer-text parser: its
// interface (the class identity is in the parser ids).
#pragma once

#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserJnJGeneric : IParser {
  KELO_IID(0xACB7C150, 0x8817, 0x11DA, 0xAF, 0xFA, 0x00, 0xE0, 0x7D, 0x72, 0x66, 0xA6);
  using Base = IParser;
};

namespace kelo::parsers::jnj {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserJnJGeneric>.text;

}  // namespace kelo::parsers::jnj
