// The seven sensors of the Ovo's data rows, Sensor01 to Sensor07: the
// configuration registers them in this order, the assembly addresses
// their samples by these identifiers, reading cell `cell` of a row as
// (reading + offset) x factor.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

namespace kelo::parsers::ovo {

inline constexpr regex::RegexSensor kSensors[] = {
    {"Sensor01", "{4E8B7F30-7505-44E5-B672-45341738EDB0}"}, {"Sensor02", "{4E8B7F31-7505-44E5-B672-45341738EDB0}"},
    {"Sensor03", "{4E8B7F32-7505-44E5-B672-45341738EDB0}"}, {"Sensor04", "{4E8B7F33-7505-44E5-B672-45341738EDB0}"},
    {"Sensor05", "{4E8B7F34-7505-44E5-B672-45341738EDB0}"}, {"Sensor06", "{4E8B7F35-7505-44E5-B672-45341738EDB0}"},
    {"Sensor07", "{4E8B7F36-7505-44E5-B672-45341738EDB0}"},
};

struct SensorCell {
  unsigned cell;
  double factor;
  double offset;
};

// In the order of kSensors; cell 6 is the phase.
inline constexpr SensorCell kSensorCells[] = {
    {0, 10, 0}, {1, 10, 0}, {2, 10, 0}, {3, 1000, 1}, {4, 10, 0}, {5, 10, 0}, {7, 10, 0},
};

}  // namespace kelo::parsers::ovo
