// WholeSample: a device's decimal reading times its sensor's factor as the
// whole count of the sensor's units that a record stores.
//
// The count is the product truncated toward zero, so a reading with more
// decimals than the factor keeps (1.25 with factor 10) loses the rest. But
// the reading was converted to a binary fraction first, and a product that
// misses a whole number only by that rounding (4.35 read as 4.3499999…,
// times 1000) is that whole number: truncating it would store 4349 for a
// printed 4.35.
#pragma once

#include <cfloat>
#include <cmath>

namespace kelo::parsers {

// The relative rounding of a reading read as a 4-byte or an 8-byte real and
// multiplied once: a few units in the last place.
inline constexpr double kFloatReading = 4.0 * FLT_EPSILON;
inline constexpr double kDoubleReading = 8.0 * DBL_EPSILON;

inline double WholeSample(double product, double reading_precision) {
  const double nearest = std::nearbyint(product);
  if (std::fabs(product - nearest) <= std::fabs(product) * reading_precision) return nearest;
  return std::trunc(product);
}

}  // namespace kelo::parsers
