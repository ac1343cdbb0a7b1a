// The six analog inputs of a Jumo controller, Sensor01 to Sensor06, in
// input order: the configuration registers them, the parse data addresses
// their samples by these keys.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

namespace kelo::parsers::jumo {

inline constexpr regex::RegexSensor kSensors[] = {
    {"Sensor01", "{2AA1A1B0-9C2F-4028-8A37-837091FB4653}"}, {"Sensor02", "{2AA1A1B1-9C2F-4028-8A37-837091FB4653}"},
    {"Sensor03", "{2AA1A1B2-9C2F-4028-8A37-837091FB4653}"}, {"Sensor04", "{2AA1A1B3-9C2F-4028-8A37-837091FB4653}"},
    {"Sensor05", "{2AA1A1B4-9C2F-4028-8A37-837091FB4653}"}, {"Sensor06", "{2AA1A1B5-9C2F-4028-8A37-837091FB4653}"},
};

}  // namespace kelo::parsers::jumo
