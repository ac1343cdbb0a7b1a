/*
 * Splits a packed colour into hue, saturation and lightness, moves the lightness towards white and
 * packs the result again. Lighten ends with ToRgb, which keeps rgb_ in step with the three fields.
 */
#include "platform/corelib/maths/color_ref.h"

#include <algorithm>

namespace kelo::maths {

CColorRef::CColorRef(ULONG rgb) : rgb_(rgb & 0xFFFFFF) {
  double r = (rgb & 0xFF) / 255.0, g = ((rgb >> 8) & 0xFF) / 255.0, b = ((rgb >> 16) & 0xFF) / 255.0;
  double max = std::max({r, g, b}), min = std::min({r, g, b});
  lightness_ = (max + min) / 2;
  // A grey has no hue; leaving both fields at 0 also avoids dividing by d = 0.
  if (max == min) return;
  double d = max - min;
  saturation_ = lightness_ < 0.5 ? d / (max + min) : d / (2 - max - min);
  if (max == r) {
    hue_ = (g - b) / d;
  } else if (max == g) {
    hue_ = (b - r) / d + 2;
  } else {
    hue_ = (r - g) / d + 4;
  }
  hue_ /= 6;
  // Red can be the maximum while blue exceeds green: 0x800080 gives -1/6, which wraps to 5/6 of a
  // turn.
  if (hue_ < 0) hue_ += 1;
}

void CColorRef::Lighten(double factor) {
  lightness_ = std::min(lightness_ + (1 - lightness_) * factor, 1.0);
  ToRgb();
}

void CColorRef::ToRgb() {
  double r = lightness_, g = lightness_, b = lightness_;
  if (saturation_ != 0) {
    double q = lightness_ <= 0.5 ? lightness_ * (1 + saturation_) : lightness_ + saturation_ - lightness_ * saturation_;
    double p = 2 * lightness_ - q;
    auto channel = [p, q](double t) {
      if (t < 0) t += 1;
      if (t > 1) t -= 1;
      if (6 * t < 1) return p + (q - p) * 6 * t;
      if (2 * t < 1) return q;
      if (3 * t < 2) return p + (q - p) * (2.0 / 3 - t) * 6;
      return p;
    };
    r = channel(hue_ + 1.0 / 3);
    g = channel(hue_);
    b = channel(hue_ - 1.0 / 3);
  }
  // The cast truncates, so 0.5 becomes 127; clamping keeps a channel out of its neighbour's byte.
  auto byte = [](double c) { return static_cast<ULONG>(std::clamp(c, 0.0, 1.0) * 255); };
  rgb_ = byte(r) | (byte(g) << 8) | (byte(b) << 16);
}

ULONG LightenedColour(ULONG rgb, double factor) {
  CColorRef colour(rgb);
  colour.Lighten(factor);
  return colour.GetRgb();
}

}  // namespace kelo::maths
