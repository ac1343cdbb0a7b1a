// Identities of the Smeg steriliser parser: its interface and its class id
// as text (the class's identity is in the parser ids).
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserSmg : IParser {
  KELO_IID(0xA437BD3B, 0x0F09, 0x48BA, 0xB0, 0x2F, 0x53, 0x87, 0xC0, 0x08, 0x8A, 0x44);
  using Base = IParser;
};

namespace kelo::parsers::smeg_smg {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserSmg>.text;

}  // namespace kelo::parsers::smeg_smg
