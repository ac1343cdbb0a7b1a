// Identities of the Faro Vapoorize parser: its interface, its class id as
// text and its two sensors (the class's identity is in the parser ids).
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"
#include "parsers/framework/store_sensor.h"
#include "parsers/regex_module/regex_module_config.h"

struct IParserFaroVapoorize : IParser {
  KELO_IID(0x44755B60, 0x8300, 0x450C, 0xA9, 0x76, 0x70, 0x78, 0xBE, 0x4B, 0x76, 0xE1);
  using Base = IParser;
};

namespace kelo::parsers::faro_vapoorize {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserFaroVapoorize>.text;

// A stage line's samples keep the previous values (-1) in the test phase:
// their sensors write a missing sample as the previous one, and a 0 does
// not lower the minimum.
inline constexpr ULONG kSensorOptions = CStoreSensor::kOptionZeroIsNoMinimum | CStoreSensor::kOptionRepeatMinusOne;
inline constexpr kelo::parsers::regex::RegexSensor kSensors[] = {
    {"Sensor01", "{291432F0-9EC1-47B6-8ED3-EF4E46E19A0E}", kSensorOptions},
    {"Sensor02", "{291432F1-9EC1-47B6-8ED3-EF4E46E19A0E}", kSensorOptions},
};
// Samples are printed with one decimal and stored in tenths.
inline constexpr double kSampleFactor = 10.0;

}  // namespace kelo::parsers::faro_vapoorize
