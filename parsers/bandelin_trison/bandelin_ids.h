// Identities of the Bandelin Trison log parser: its interface and its class
// id as text (the class's identity is in the parser ids).
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserBandelinTrison : IParser {
  KELO_IID(0xE0659384, 0x6458, 0x4931, 0xBE, 0x31, 0xAD, 0x73, 0xC9, 0x82, 0xE8, 0xE1);
  using Base = IParser;
};

namespace kelo::parsers::bandelin {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserBandelinTrison>.text;

}  // namespace kelo::parsers::bandelin
