// The seven channels of a Zared KS curve, "Sensor01" to "Sensor07", named in
// the records by their identifiers; a record's n-th value is the n-th.
#pragma once

#include <iterator>

#include "parsers/regex_module/regex_module_config.h"

namespace kelo::parsers::zared_ks {

inline constexpr regex::RegexSensor kSensors[] = {
    {"Sensor01", "{CE04C2A0-F269-4B55-8CD1-9D0A8312A8C0}"}, {"Sensor02", "{CE04C2A1-F269-4B55-8CD1-9D0A8312A8C0}"},
    {"Sensor03", "{CE04C2A2-F269-4B55-8CD1-9D0A8312A8C0}"}, {"Sensor04", "{CE04C2A3-F269-4B55-8CD1-9D0A8312A8C0}"},
    {"Sensor05", "{CE04C2A4-F269-4B55-8CD1-9D0A8312A8C0}"}, {"Sensor06", "{CE04C2A5-F269-4B55-8CD1-9D0A8312A8C0}"},
    {"Sensor07", "{CE04C2A6-F269-4B55-8CD1-9D0A8312A8C0}"},
};
inline constexpr int kChannelCount = static_cast<int>(std::size(kSensors));

}  // namespace kelo::parsers::zared_ks
