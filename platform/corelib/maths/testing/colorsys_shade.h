// A colour lightened by Python's colorsys (the HSL round trip with channels
// truncated after scaling to 255): what the sensor tables' shades are
// checked against.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::maths::testing {

// 0xFFFFFFFF when Python cannot be run.
ULONG ColorsysShade(ULONG rgb, double factor);

}  // namespace kelo::maths::testing
