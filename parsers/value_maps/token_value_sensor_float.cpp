#include "parsers/value_maps/token_value_sensor_float.h"

#include <cmath>
#include <cstdint>

namespace {

// Beyond this magnitude a float has no defined truncation to 64 bits.
constexpr float kLargestWhole = 9.2e18f;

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
  if (!std::isfinite(product) || std::fabs(product) >= kLargestWhole) return false;
  const auto whole = static_cast<std::int64_t>(product);
  *sample = static_cast<ULONG>(static_cast<std::uint64_t>(whole));
  return true;
}
