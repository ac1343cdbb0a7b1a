// Identities of the Zared washer-disinfector packet parser: its interface
// and the identifiers of the sensors it writes (the class identity is in
// the parser ids).
#pragma once

#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserZaredPrfGeneric : IParser {
  KELO_IID(0x84C72136, 0xC2D9, 0x44E7, 0x96, 0xEF, 0xA9, 0x2D, 0xDA, 0xC9, 0x25, 0x18);
  using Base = IParser;
};

namespace kelo::parsers::zared {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserZaredPrfGeneric>.text;

inline constexpr const char* kSensor01 = "{F2FC1C51-FA34-4453-89DE-7322DE42FED4}";
inline constexpr const char* kSensor02 = "{F2FC1C52-FA34-4453-89DE-7322DE42FED4}";
inline constexpr const char* kSensor03 = "{F2FC1C53-FA34-4453-89DE-7322DE42FED4}";
inline constexpr const char* kSensor04 = "{F2FC1C54-FA34-4453-89DE-7322DE42FED4}";
// The A0 value, switched off when drying begins.
inline constexpr const char* kCalculatedA0 = "{FF3CEAED-759C-4B1A-83D8-1FB15AC88864}";

}  // namespace kelo::parsers::zared
