// CTokenValueSensorFloat: a float reading of a device turned into the
// scaled 32-bit integer sample that a record stores, addressed by the
// sensor's key (its GUID text) rather than by kind.
//
// Both steps run in single precision as the readings arrive: (reading +
// offset), then times factor, then truncated toward zero; the sample is
// the 32-bit pattern of that whole number (VT_UI4; a negative sample is
// kept as its two's-complement pattern, which the record's readers, the
// chart and the exports among them, take back as signed). Keeping the
// product in single precision is what makes 134.2 with factor 10 the 1342
// the device shows: the same float multiplied in double gives 1341.99997
// and truncates to 1341.
//
// A product that is not finite, or whose whole part lies outside the
// signed 32-bit range or is its lowest value (the pattern a record keeps
// for a row without a value of the sensor), has no sample: its low 32 bits
// would be read back as another reading. The value is then empty, and a
// token given it takes no sample for the sensor.
#pragma once

#include "parsers/framework/token_value.h"

namespace kelo::parsers {

class CTokenValueSensorFloat : public kelo::parsers::CTokenValueSensor {
 public:
  CTokenValueSensorFloat(const char* sensor_key, float reading, float factor, float offset);

  // The sample of the reading; false (and sample untouched) when it has
  // none.
  static bool Scale(float reading, float factor, float offset, ULONG* sample);
};

}  // namespace kelo::parsers
