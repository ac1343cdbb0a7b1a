// The eight sensors of the XKM family and which field of a record-table row
// feeds which. Two generations of field names share sensors.
#pragma once

#include <iterator>

#include "parsers/regex_module/regex_module_config.h"

namespace kelo::parsers::zared_xkm {

// The rows below pick sensors by position counted from zero, so kSensors[2] is Sensor03. Inserting
// or reordering an entry here would move fields to another sensor without any compile error.
inline constexpr regex::RegexSensor kSensors[] = {
    {"Sensor01", "{1A85EA60-D799-4ABB-8CF5-28E40026FD46}"}, {"Sensor02", "{1A85EA61-D799-4ABB-8CF5-28E40026FD46}"},
    {"Sensor03", "{1A85EA62-D799-4ABB-8CF5-28E40026FD46}"}, {"Sensor04", "{1A85EA63-D799-4ABB-8CF5-28E40026FD46}"},
    {"Sensor05", "{1A85EA64-D799-4ABB-8CF5-28E40026FD46}"}, {"Sensor06", "{1A85EA65-D799-4ABB-8CF5-28E40026FD46}"},
    {"Sensor07", "{1A85EA66-D799-4ABB-8CF5-28E40026FD46}"}, {"Sensor08", "{1A85EA67-D799-4ABB-8CF5-28E40026FD46}"},
};

// Links a field to the identifier of its sensor; in the table below both pointers lead to string
// literals, so nothing has to be freed.
struct SensorField {
  const char* field;
  const char* sensor;
};

// Temperature and TemperatureMain both lead to kSensors[0], SetTemperature and TemperatureDrying
// both to kSensors[5], so a sensor cannot be traced back to a single field.
inline constexpr SensorField kRowFields[] = {
    {"A0", kSensors[2].identifier},
    {"Conductivity", kSensors[3].identifier},
    {"Pressure", kSensors[4].identifier},
    {"Temperature", kSensors[0].identifier},
    {"Temperature2", kSensors[1].identifier},
    {"SetTemperature", kSensors[5].identifier},
    {"ConductivityLimit", kSensors[6].identifier},
    {"TemperatureMain", kSensors[0].identifier},
    {"TemperatureRedundant", kSensors[1].identifier},
    {"TemperatureDrying", kSensors[5].identifier},
    {"TemperatureTank1", kSensors[6].identifier},
    {"TemperatureTank2", kSensors[7].identifier},
};
inline constexpr std::size_t kRowFieldCount = std::size(kRowFields);

}  // namespace kelo::parsers::zared_xkm
