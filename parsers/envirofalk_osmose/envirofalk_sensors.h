// The seven sensors of the EnviroFalk unit, Sensor01 to Sensor07, and the
// address whose answer carries each: the configuration registers them, the
// assembly addresses their samples by these keys.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

namespace kelo::parsers::envirofalk {

inline constexpr regex::RegexSensor kSensors[] = {
    {"Sensor01", "{2D52B300-0D48-4250-8D0A-836E5051A2B3}"}, {"Sensor02", "{2D52B301-0D48-4250-8D0A-836E5051A2B3}"},
    {"Sensor03", "{2D52B302-0D48-4250-8D0A-836E5051A2B3}"}, {"Sensor04", "{2D52B303-0D48-4250-8D0A-836E5051A2B3}"},
    {"Sensor05", "{2D52B304-0D48-4250-8D0A-836E5051A2B3}"}, {"Sensor06", "{2D52B305-0D48-4250-8D0A-836E5051A2B3}"},
    {"Sensor07", "{2D52B306-0D48-4250-8D0A-836E5051A2B3}"},
};

struct AddressSensor {
  unsigned address;
  unsigned sensor;  // index into kSensors
};

// In polling order; the higher 0x0380 carries Sensor05, the lower 0x0220
// Sensor06.
inline constexpr AddressSensor kAddresses[] = {
    {0x00C0, 0}, {0x00D0, 1}, {0x0100, 2}, {0x0170, 3}, {0x0220, 5}, {0x0380, 4}, {0x03C0, 6},
};

}  // namespace kelo::parsers::envirofalk
