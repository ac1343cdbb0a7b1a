// The seven sensors of a Zared DGS record, "Sensor01" to "Sensor07"; the
// state answer's sensor with id n feeds the n-th.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

namespace kelo::parsers::zared_dgs {

inline constexpr regex::RegexSensor kSensors[] = {
    {"Sensor01", "{CE04C2A0-F269-4B55-8CD1-9D0A8312A8C0}"}, {"Sensor02", "{CE04C2A1-F269-4B55-8CD1-9D0A8312A8C0}"},
    {"Sensor03", "{CE04C2A2-F269-4B55-8CD1-9D0A8312A8C0}"}, {"Sensor04", "{CE04C2A3-F269-4B55-8CD1-9D0A8312A8C0}"},
    {"Sensor05", "{CE04C2A4-F269-4B55-8CD1-9D0A8312A8C0}"}, {"Sensor06", "{CE04C2A5-F269-4B55-8CD1-9D0A8312A8C0}"},
    {"Sensor07", "{CE04C2A6-F269-4B55-8CD1-9D0A8312A8C0}"},
};

}  // namespace kelo::parsers::zared_dgs
