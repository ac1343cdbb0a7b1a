// Identities of the IC Medical CDE parser: its interface, its class id as
// text and its sensors (the class's identity is in the parser ids).
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"
#include "parsers/regex_module/regex_module_config.h"

struct IParserIcMedicalCde : IParser {
  KELO_IID(0xD9702858, 0x2D13, 0x466B, 0xB8, 0x77, 0xA6, 0x86, 0xDE, 0x13, 0xFD, 0x0B);
  using Base = IParser;
};

namespace kelo::parsers::icmedical {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserIcMedicalCde>.text;

// "Sensor03" is registered but never fed.
inline constexpr kelo::parsers::regex::RegexSensor kSensors[] = {
    {"Sensor01", "{3E6349E0-F4D2-491B-ABE3-9F79798E252F}"},  // chamber temperature
    {"Sensor02", "{3E6349E1-F4D2-491B-ABE3-9F79798E252F}"},  // heating temperature
    {"Sensor03", "{3E6349E2-F4D2-491B-ABE3-9F79798E252F}"},
    {"Sensor04", "{3E6349E3-F4D2-491B-ABE3-9F79798E252F}"},  // conductance of clear water
    {"Sensor05", "{3E6349E4-F4D2-491B-ABE3-9F79798E252F}"},  // conductance after tablet
    {"Sensor06", "{3E6349E5-F4D2-491B-ABE3-9F79798E252F}"},  // conductance after disinfection
};

// The module's own state names, whose state 3 is the running program.
inline constexpr unsigned kStateNamesId = 20390;

}  // namespace kelo::parsers::icmedical
