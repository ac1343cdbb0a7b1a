// The six sensors of an Entrhal sealer, in the order a record registers
// them; each sample is a tenth of the sealer's unit.
#pragma once

#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::entrhal_seal {

inline constexpr const char* kSensorActualTemperature = "{B6A7B800-80AB-4229-A80F-E968E74EC2CC}";
inline constexpr const char* kSensorActualForce = "{B6A7B801-80AB-4229-A80F-E968E74EC2CC}";
inline constexpr const char* kSensorSetTemperature = "{B6A7B802-80AB-4229-A80F-E968E74EC2CC}";
inline constexpr const char* kSensorSetForce = "{B6A7B803-80AB-4229-A80F-E968E74EC2CC}";
inline constexpr const char* kSensorSetSpeed = "{B6A7B804-80AB-4229-A80F-E968E74EC2CC}";
inline constexpr const char* kSensorActualSpeed = "{B6A7B805-80AB-4229-A80F-E968E74EC2CC}";

inline constexpr stream::StreamSensor kSensors[] = {
    {"Sensor01", kSensorActualTemperature}, {"Sensor02", kSensorActualForce}, {"Sensor06", kSensorActualSpeed},
    {"Sensor03", kSensorSetTemperature},    {"Sensor04", kSensorSetForce},    {"Sensor05", kSensorSetSpeed},
};

// A sample is the sealer's decimal value times this, truncated.
inline constexpr double kSampleFactor = 10.0;

}  // namespace kelo::parsers::entrhal_seal
