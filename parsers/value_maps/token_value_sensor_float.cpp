#include "parsers/value_maps/token_value_sensor_float.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "record_format/sensors.h"

namespace kelo::parsers {

using kelo::parsers::CTokenValueSensor;

namespace {

// The samples a record can hold: its readers take the 32 bits as signed,
// and the lowest pattern marks a row without a value of the sensor.
constexpr std::int64_t kLowestSample = static_cast<std::int64_t>(kelo::record_format::sensor::kNoValue) + 1;
constexpr std::int64_t kHighestSample = std::numeric_limits<std::int32_t>::max();

}  // namespace

CTokenValueSensorFloat::CTokenValueSensorFloat(const char* sensor_key, float reading, float factor, float offset)
    : CTokenValueSensor(sensor_key, 0) {
  ULONG sample = 0;
  if (Scale(reading, factor, offset, &sample)) {
    SetULong(sample);
  } else {
    value_ = CComVariant();
  }
}

bool CTokenValueSensorFloat::Scale(float reading, float factor, float offset, ULONG* sample) {
  // Each step is stored as a float, so no step runs in a wider type.
  const float shifted = reading + offset;
  const float product = shifted * factor;
  // Bounded as a float first: the truncation has no defined result for NaN
  // or a product beyond the 64-bit range.
  if (!(std::fabs(product) < 4294967296.0f)) return false;
  const auto whole = static_cast<std::int64_t>(product);
  if (whole < kLowestSample || whole > kHighestSample) return false;
  *sample = static_cast<ULONG>(static_cast<std::uint64_t>(whole));
  return true;
}

}  // namespace kelo::parsers
