// CColorRef: a colour (RGB as 0x00BBGGRR) in hue, saturation and lightness,
// from which sensor tables and views derive the lighter shades of related
// curves.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::maths {

class CColorRef {
 public:
  explicit CColorRef(ULONG rgb);
  // Raises the lightness by `factor` of its distance to white (at most 1).
  void Lighten(double factor);
  ULONG GetRgb() const { return rgb_; }

 private:
  void ToRgb();

  ULONG rgb_;
  double hue_ = 0;  // in turns, 0 to 1
  double saturation_ = 0;
  double lightness_ = 0;
};

// The base colour lightened by `factor`: the round trip through HSL also
// happens for 0, where it may move a channel by one.
ULONG LightenedColour(ULONG rgb, double factor);

}  // namespace kelo::maths
