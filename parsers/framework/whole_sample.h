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

// The relative rounding of a reading read as an 8-byte real and multiplied
// once: a few units in the last place.
inline constexpr double kDoubleReading = 8.0 * DBL_EPSILON;

inline double WholeSample(double product, double reading_precision) {
  const double nearest = std::nearbyint(product);
  if (std::fabs(product - nearest) <= std::fabs(product) * reading_precision) return nearest;
  return std::trunc(product);
}

// (reading + offset) × factor in double precision, as above; the rounding
// that is forgiven is bounded by the operands, so that an offset that
// cancels most of the reading cannot turn a rounding into a lost unit, and
// no digit of a count up to the 32-bit range is rounded away.
inline double WholeSample(double reading, double offset, double factor) {
  const double product = (reading + offset) * factor;
  const double nearest = std::nearbyint(product);
  const double rounding = (std::fabs(reading) + std::fabs(offset)) * std::fabs(factor) * kDoubleReading;
  if (std::fabs(product - nearest) <= rounding) return nearest;
  return std::trunc(product);
}

}  // namespace kelo::parsers
