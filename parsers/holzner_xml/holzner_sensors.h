// The sensors of the two variants of a Holzner steriliser: the variant with
// seven sensors (device subtype 1) and the one with five (any other). A
// document's "sensor" element names its sensor by number from 1; the factor
// scales the reading to the integer sample the device module's sensor
// description expects.
#pragma once

#include <span>

namespace kelo::parsers::holzner {

struct HolznerSensor {
  const char* name;
  const char* identifier;
  double factor;
};

inline constexpr HolznerSensor kSevenSensors[] = {
    {"Sensor01", "{62F5F010-30C6-417A-B6A1-2BFF0034A1D2}", 1},
    {"Sensor02", "{62F5F011-30C6-417A-B6A1-2BFF0034A1D2}", 1},
    {"Sensor03", "{62F5F012-30C6-417A-B6A1-2BFF0034A1D2}", 1},
    {"Sensor04", "{62F5F013-30C6-417A-B6A1-2BFF0034A1D2}", 10},
    {"Sensor05", "{62F5F014-30C6-417A-B6A1-2BFF0034A1D2}", 10},
    {"Sensor06", "{62F5F015-30C6-417A-B6A1-2BFF0034A1D2}", 10},
    {"Sensor07", "{62F5F016-30C6-417A-B6A1-2BFF0034A1D2}", 10},
};
inline constexpr HolznerSensor kFiveSensors[] = {
    {"Sensor01", "{7E8EDB40-7E5F-4A97-A4A1-5A043E312A8F}", 1},
    {"Sensor02", "{7E8EDB41-7E5F-4A97-A4A1-5A043E312A8F}", 1},
    {"Sensor03", "{7E8EDB42-7E5F-4A97-A4A1-5A043E312A8F}", 10},
    {"Sensor04", "{7E8EDB43-7E5F-4A97-A4A1-5A043E312A8F}", 10},
    {"Sensor05", "{7E8EDB44-7E5F-4A97-A4A1-5A043E312A8F}", 10},
};

inline constexpr long kSevenSensorSubtype = 1;

inline std::span<const HolznerSensor> SensorsOf(long subtype) {
  if (subtype == kSevenSensorSubtype) return kSevenSensors;
  return kFiveSensors;
}

}  // namespace kelo::parsers::holzner
