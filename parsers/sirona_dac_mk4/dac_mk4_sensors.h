// The three sensors of a DAC Mk4 record, addressed by their identifiers.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

namespace kelo::parsers::dac_mk4 {

inline constexpr regex::RegexSensor kSensors[] = {
    {"Sensor01", "{D51A75E0-5630-4C7D-8F35-C71FD1DC1FD6}"},
    {"Sensor02", "{D51A75E1-5630-4C7D-8F35-C71FD1DC1FD6}"},
    {"Sensor03", "{D51A75E2-5630-4C7D-8F35-C71FD1DC1FD6}"},
};

}  // namespace kelo::parsers::dac_mk4
