// Identities of the MediSafe printer-text parser: its interface (the class
// identity is in the parser ids).
#pragma once

#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserMediSafeGeneric : IParser {
  KELO_IID(0xAC9EB599, 0x9D86, 0x4B54, 0xA6, 0x91, 0x41, 0xF3, 0x6E, 0x6D, 0xB4, 0x6D);
  using Base = IParser;
};

namespace kelo::parsers::medisafe {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserMediSafeGeneric>.text;

}  // namespace kelo::parsers::medisafe
