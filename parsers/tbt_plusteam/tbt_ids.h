// Identities of the TBT Medical PlusTeam parser: its interface, its class
// id as text and its two sensors (the class's identity is in the parser ids).
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"
#include "parsers/regex_module/regex_module_config.h"

struct IParserTbtPlusTeam : IParser {
  KELO_IID(0x1B148791, 0x558A, 0x4F4E, 0x8A, 0xE5, 0xC5, 0x79, 0xEB, 0xD5, 0x59, 0x55);
  using Base = IParser;
};

namespace kelo::parsers::tbt {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserTbtPlusTeam>.text;

inline constexpr kelo::parsers::regex::RegexSensor kSensors[] = {
    {"Sensor01", "{EA00E5C0-1C1B-42C9-BD30-BA8B4A6C0474}"},  // the first decimal number, in tenths
    {"Sensor02", "{EA00E5C1-1C1B-42C9-BD30-BA8B4A6C0474}"},  // the last number
};

}  // namespace kelo::parsers::tbt
