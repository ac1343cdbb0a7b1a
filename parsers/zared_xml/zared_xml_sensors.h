// The sensors of a Zared documentation-interface record, "Sensor01" to
// "Sensor06" and "Sensor03a", each fed by one machine variable; samples are
// addressed by the sensor's identifier.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

namespace kelo::parsers::zared_xml {

inline constexpr regex::RegexSensor kSensors[] = {
    {"Sensor01", "{BC7821B0-8CE6-4716-BEF9-AD6C6CEDCDAA}"},  {"Sensor02", "{BC7821B1-8CE6-4716-BEF9-AD6C6CEDCDAA}"},
    {"Sensor03", "{BC7821B2-8CE6-4716-BEF9-AD6C6CEDCDAA}"},  {"Sensor04", "{BC7821B3-8CE6-4716-BEF9-AD6C6CEDCDAA}"},
    {"Sensor05", "{BC7821B4-8CE6-4716-BEF9-AD6C6CEDCDAA}"},  {"Sensor06", "{BC7821B5-8CE6-4716-BEF9-AD6C6CEDCDAA}"},
    {"Sensor03a", "{BC7821B6-8CE6-4716-BEF9-AD6C6CEDCDAA}"},
};

// The machine variable that feeds each sensor, in the order of kSensors,
// and whether it is read in tenths (temperatures) or as it stands.
struct SensorVariable {
  const char* variable;
  bool tenths;
};
inline constexpr SensorVariable kSensorVariables[] = {
    {"Doc_CurTempWC", true},         {"Doc_CurTempLI", true},
    {"Doc_CurTempLA", true},         {"Doc_CurTempBoiler", true},
    {"Doc_Process_CurA0Val", false}, {"Doc_Process_CurConductance", false},
    {"Doc_CurTempL", true},
};
static_assert(std::size(kSensors) == std::size(kSensorVariables));

}  // namespace kelo::parsers::zared_xml
