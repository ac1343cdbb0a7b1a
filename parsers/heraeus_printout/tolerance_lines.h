// The two characteristic lines of an oven's monitoring period: the set
// point plus the upper tolerance and minus the lower one, drawn with the
// temperature curve in the lighter shade of the set temperature's colour.
// They also are the limits of the alarm test.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::parsers { class CProcess; }

namespace kelo::parsers::heraeus {

struct ToleranceBand {
  double lower = 0;  // 0: no lower limit
  double upper = 0;  // 0: no upper limit

  // Whether the value lies outside a limit the band has.
  bool Leaves(double value) const { return (lower != 0 && value < lower) || (upper != 0 && value > upper); }
};

// Writes "Line01" (set point + upper, when upper is not 0) and "Line02"
// (set point - lower, when lower is not 0) into the record's lines section
// of the cycle, each named by the side of the band it marks. Answers the
// band; a line that could not be written counts against the record.
ToleranceBand WriteToleranceLines(CProcess& cycle, double set_point, ULONG lower, ULONG upper, ULONG colour);

}  // namespace kelo::parsers::heraeus
