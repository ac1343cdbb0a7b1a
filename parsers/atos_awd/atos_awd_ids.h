// Identities of the AtOs AWD parser: its interface, its class id as text
// and its sensors (the class's identity is in the parser ids).
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"
#include "parsers/regex_module/regex_module_config.h"

struct IParserAtOsAwd : IParser {
  KELO_IID(0xD2439989, 0xFB59, 0x4768, 0xB4, 0xC8, 0x48, 0x10, 0xF6, 0x7E, 0xB9, 0x05);
  using Base = IParser;
};

namespace kelo::parsers::atos_awd {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserAtOsAwd>.text;

// The printout feeds no sensor; the record holds them for the device module.
inline constexpr kelo::parsers::regex::RegexSensor kSensors[] = {
    {"Sensor01", "{F4F3C770-D1D7-4FE2-9B41-ABBE1B50F5B7}"},
    {"Sensor02", "{F4F3C771-D1D7-4FE2-9B41-ABBE1B50F5B7}"},
};

}  // namespace kelo::parsers::atos_awd
