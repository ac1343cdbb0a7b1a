// The twelve sensors of the E9 Next, Sensor01 to Sensor12, with the factor
// that keeps their decimals: the configuration registers them, the
// assembly addresses their samples by these keys.
#pragma once

#include "parsers/regex_module/regex_module_config.h"

namespace kelo::parsers::nexte9 {

inline constexpr regex::RegexSensor kSensors[] = {
    {"Sensor01", "{2729C500-F983-491D-BEAA-B23D12ADADFD}"}, {"Sensor02", "{2729C501-F983-491D-BEAA-B23D12ADADFD}"},
    {"Sensor03", "{2729C502-F983-491D-BEAA-B23D12ADADFD}"}, {"Sensor04", "{2729C503-F983-491D-BEAA-B23D12ADADFD}"},
    {"Sensor05", "{2729C504-F983-491D-BEAA-B23D12ADADFD}"}, {"Sensor06", "{2729C505-F983-491D-BEAA-B23D12ADADFD}"},
    {"Sensor07", "{2729C506-F983-491D-BEAA-B23D12ADADFD}"}, {"Sensor08", "{2729C507-F983-491D-BEAA-B23D12ADADFD}"},
    {"Sensor09", "{2729C508-F983-491D-BEAA-B23D12ADADFD}"}, {"Sensor10", "{2729C509-F983-491D-BEAA-B23D12ADADFD}"},
    {"Sensor11", "{2729C50A-F983-491D-BEAA-B23D12ADADFD}"}, {"Sensor12", "{2729C50B-F983-491D-BEAA-B23D12ADADFD}"},
};

inline constexpr double kSensorFactors[] = {10, 10, 10, 10, 10, 1000, 10, 1000, 10, 1000, 10, 10};

}  // namespace kelo::parsers::nexte9
