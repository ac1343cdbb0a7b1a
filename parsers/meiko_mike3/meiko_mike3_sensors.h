// The six sensors of a Mike3 record, each a byte of the in/out states,
// addressed by its identifier.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

namespace kelo::parsers::mike3 {

struct MeikoSensor {
  const char* name;
  const char* identifier;
  unsigned at;  // the record offset of its byte
};

inline constexpr MeikoSensor kSensors[] = {
    {"Sensor01", "{24095240-94EF-49D9-AC1B-3B471FAFDC39}", 19},
    {"Sensor02", "{24095241-94EF-49D9-AC1B-3B471FAFDC39}", 20},
    {"Sensor03", "{24095242-94EF-49D9-AC1B-3B471FAFDC39}", 29},
    {"Sensor04", "{24095243-94EF-49D9-AC1B-3B471FAFDC39}", 38},
    {"Sensor05", "{24095244-94EF-49D9-AC1B-3B471FAFDC39}", 39},
    {"Sensor06", "{24095245-94EF-49D9-AC1B-3B471FAFDC39}", 40},
};

inline constexpr regex::RegexSensor kRegisteredSensors[] = {
    {kSensors[0].name, kSensors[0].identifier}, {kSensors[1].name, kSensors[1].identifier},
    {kSensors[2].name, kSensors[2].identifier}, {kSensors[3].name, kSensors[3].identifier},
    {kSensors[4].name, kSensors[4].identifier}, {kSensors[5].name, kSensors[5].identifier},
};

}  // namespace kelo::parsers::mike3
