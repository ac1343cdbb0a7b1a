// Identities of the Getinge printer-text parser: its interface (the class
// identity is in the parser ids).
#pragma once

#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserGetingeText : IParser {
  KELO_IID(0xB8356ACF, 0xBBD5, 0x4895, 0xB6, 0x6C, 0x56, 0x18, 0x19, 0xBA, 0x54, 0x7D);
  using Base = IParser;
};

namespace kelo::parsers::gtx {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserGetingeText>.text;

}  // namespace kelo::parsers::gtx
