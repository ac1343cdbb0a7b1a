// Identities of the Faro Nisea parser: its interface, its class id as text
// and its two sensors (the class's identity is in the parser ids).
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"
#include "parsers/regex_module/regex_module_config.h"

struct IParserFaroNisea : IParser {
  KELO_IID(0xA9643F57, 0x30D1, 0x45A9, 0x99, 0x0C, 0x8B, 0x4B, 0xEF, 0x35, 0x95, 0x96);
  using Base = IParser;
};

namespace kelo::parsers::faro_nisea {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserFaroNisea>.text;

inline constexpr kelo::parsers::regex::RegexSensor kSensors[] = {
    {"Sensor01", "{271E2AB0-E7F3-4D04-8AC4-601E8B440B4A}"},
    {"Sensor02", "{271E2AB1-E7F3-4D04-8AC4-601E8B440B4A}"},
};
// Samples are printed with one decimal and stored in tenths.
inline constexpr double kSampleFactor = 10.0;

}  // namespace kelo::parsers::faro_nisea
