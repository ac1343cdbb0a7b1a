// Identities of the Aesculap Sterimax parser: its interface and its class
// id as text (the class's identity is in the parser ids).
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserAsx : IParser {
  KELO_IID(0x93410BCA, 0x27A8, 0x4187, 0xA5, 0x1D, 0x89, 0xAA, 0xE6, 0x9B, 0x91, 0xBD);
  using Base = IParser;
};

namespace kelo::parsers::asx {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserAsx>.text;

}  // namespace kelo::parsers::asx
