// Identities of the Melag steriliser packet parser: its interface and the
// identifiers of the sensors it writes (the class identity is in the
// parser ids).
#pragma once

#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserMelagGeneric : IParser {
  KELO_IID(0xCCF4EE71, 0x3A18, 0x42F8, 0x92, 0xC6, 0x84, 0x26, 0x44, 0xA3, 0x26, 0xF6);
  using Base = IParser;
};

namespace kelo::parsers::melag {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserMelagGeneric>.text;

inline constexpr const char* kSensor01 = "{05306240-017C-4E83-BD9E-5EBCDFB289B6}";
inline constexpr const char* kSensor02 = "{05306241-017C-4E83-BD9E-5EBCDFB289B6}";
inline constexpr const char* kSensor03 = "{05306242-017C-4E83-BD9E-5EBCDFB289B6}";
inline constexpr const char* kSensor04 = "{05306243-017C-4E83-BD9E-5EBCDFB289B6}";

}  // namespace kelo::parsers::melag
