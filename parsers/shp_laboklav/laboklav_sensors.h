// The nine sensors of a Laboklav record, "Sensor01" to "Sensor09"; a
// measurement of channel n is a sample of sensor n, addressed by its
// identifier.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

namespace kelo::parsers::laboklav {

inline constexpr regex::RegexSensor kSensors[] = {
    {"Sensor01", "{726EF8D0-C4F1-4997-A2B1-EE6603F4F36B}"}, {"Sensor02", "{726EF8D1-C4F1-4997-A2B1-EE6603F4F36B}"},
    {"Sensor03", "{726EF8D2-C4F1-4997-A2B1-EE6603F4F36B}"}, {"Sensor04", "{726EF8D3-C4F1-4997-A2B1-EE6603F4F36B}"},
    {"Sensor05", "{726EF8D4-C4F1-4997-A2B1-EE6603F4F36B}"}, {"Sensor06", "{726EF8D5-C4F1-4997-A2B1-EE6603F4F36B}"},
    {"Sensor07", "{726EF8D6-C4F1-4997-A2B1-EE6603F4F36B}"}, {"Sensor08", "{726EF8D7-C4F1-4997-A2B1-EE6603F4F36B}"},
    {"Sensor09", "{726EF8D8-C4F1-4997-A2B1-EE6603F4F36B}"},
};

}  // namespace kelo::parsers::laboklav
