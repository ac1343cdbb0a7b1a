// Identities of the Tuttnauer report parser: its interface and its class id
// as text (the class's identity is in the parser ids).
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserTuttnauerRegEx : IParser {
  KELO_IID(0x9C893FD0, 0xE091, 0x4C7C, 0xAE, 0x70, 0x05, 0x58, 0xF1, 0xEE, 0xBA, 0x07);
  using Base = IParser;
};

namespace kelo::parsers::tuttnauer {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserTuttnauerRegEx>.text;

}  // namespace kelo::parsers::tuttnauer
