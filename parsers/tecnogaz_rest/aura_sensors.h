// The sensors of the TecnoGaz Aura stream: their record names and class
// identifiers in the order they are registered, the element member each
// reads and how a reading becomes a sample: (reading + addend) x factor.
#pragma once

#include <array>
#include <cstddef>

#include "parsers/regex_module/regex_module_config.h"
#include "parsers/tecnogaz_rest/aura_keys.h"

namespace kelo::parsers::tecnogaz {

struct AuraSensor {
  const char* name;
  const char* identifier;
  long key;
  float factor;
  float addend;
};

// clang-format off
inline constexpr AuraSensor kAuraSensors[] = {
    {"Sensor01", "{00E0D470-76B7-45DC-8DC1-9C5015FC3582}", kStreamChamberTemperature, 10.0f, 0.0f},
    {"Sensor02", "{00E0D471-76B7-45DC-8DC1-9C5015FC3582}", kStreamGeneratorTemperature, 10.0f, 0.0f},
    {"Sensor03", "{00E0D472-76B7-45DC-8DC1-9C5015FC3582}", kStreamResistorTemperature, 10.0f, 0.0f},
    {"Sensor04", "{00E0D473-76B7-45DC-8DC1-9C5015FC3582}", kStreamChamberPressure, 1.0f, 1000.0f},
    {"Sensor05", "{00E0D474-76B7-45DC-8DC1-9C5015FC3582}", kStreamVoltage, 100.0f, 0.0f},
    {"Sensor06", "{00E0D475-76B7-45DC-8DC1-9C5015FC3582}", kStreamPower, 1.0f, 0.0f},
    {"Sensor07", "{00E0D476-76B7-45DC-8DC1-9C5015FC3582}", kStreamAuxPower, 1.0f, 0.0f},
    {"Sensor08", "{00E0D477-76B7-45DC-8DC1-9C5015FC3582}", kStreamMainsVoltage, 1.0f, 0.0f},
    {"Sensor09", "{00E0D478-76B7-45DC-8DC1-9C5015FC3582}", kStreamOutputCurrent, 1.0f, 0.0f},
    {"Sensor10", "{00E0D479-76B7-45DC-8DC1-9C5015FC3582}", kStreamMotorCurrent, 1.0f, 0.0f},
    {"Sensor11", "{00E0D47A-76B7-45DC-8DC1-9C5015FC3582}", kStreamSensorCurrentT1, 10.0f, 0.0f},
    {"Sensor12", "{00E0D47B-76B7-45DC-8DC1-9C5015FC3582}", kStreamSensorCurrentT2, 10.0f, 0.0f},
    {"Sensor13", "{00E0D47C-76B7-45DC-8DC1-9C5015FC3582}", kStreamSensorCurrentT3, 10.0f, 0.0f},
    {"Sensor14", "{00E0D47D-76B7-45DC-8DC1-9C5015FC3582}", kStreamConductivity, 10.0f, 0.0f},
    {"Sensor15", "{00E0D47E-76B7-45DC-8DC1-9C5015FC3582}", kStreamWaterUsed, 0.001f, 0.0f},
};
// clang-format on

inline constexpr auto kRecordSensors = [] {
  std::array<regex::RegexSensor, std::size(kAuraSensors)> sensors{};
  for (std::size_t i = 0; i < std::size(kAuraSensors); ++i) sensors[i] = {kAuraSensors[i].name, kAuraSensors[i].identifier};
  return sensors;
}();

}  // namespace kelo::parsers::tecnogaz
