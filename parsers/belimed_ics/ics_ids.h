// Identities of the Belimed ICS file parser: its interface, its class id as
// text (the class's identity is in the parser ids), the subtype whose files
// are UTF-8 and its ten sensors, in registration order.
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"
#include "parsers/regex_module/regex_module_config.h"

struct IParserIcs : IParser {
  KELO_IID(0x830263A2, 0x78C3, 0x45E2, 0x99, 0x14, 0xDC, 0xEA, 0x7C, 0xFC, 0xA3, 0xB6);
  using Base = IParser;
};

namespace kelo::parsers::belimed_ics {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserIcs>.text;

// Files in UTF-8; every other subtype's are single-byte text.
inline constexpr int kSubtypeUtf8 = 1;
// The sensor layout of the curve files: subtype 0 is layout A, any other B.
inline constexpr int kSubtypeLayoutA = 0;

inline constexpr kelo::parsers::regex::RegexSensor kSensors[] = {
    {"Sensor01", "{1E887550-2980-493E-A46C-F701387FAA0A}"}, {"Sensor02", "{1E887551-2980-493E-A46C-F701387FAA0A}"},
    {"Sensor03", "{1E887552-2980-493E-A46C-F701387FAA0A}"}, {"Sensor04", "{1E887553-2980-493E-A46C-F701387FAA0A}"},
    {"Sensor05", "{1E887554-2980-493E-A46C-F701387FAA0A}"}, {"Sensor06", "{1E887555-2980-493E-A46C-F701387FAA0A}"},
    {"Sensor07", "{1E887556-2980-493E-A46C-F701387FAA0A}"}, {"Sensor08", "{1E887557-2980-493E-A46C-F701387FAA0A}"},
    {"Sensor09", "{1E887558-2980-493E-A46C-F701387FAA0A}"}, {"Sensor0A", "{1E887559-2980-493E-A46C-F701387FAA0A}"},
};

}  // namespace kelo::parsers::belimed_ics
