// The shades of the sensor tables against Python's colorsys: the same HSL
// round trip, channels truncated after scaling to 255.
#include <gtest/gtest.h>

#include "platform/corelib/maths/color_ref.h"
#include "platform/corelib/maths/testing/colorsys_shade.h"

namespace {

using kelo::maths::LightenedColour;
using kelo::maths::testing::ColorsysShade;

TEST(ColorRef, ShadesAgreeWithColorsys) {
  const ULONG bases[] = {0x0000FF, 0x0080FF, 0xFF0000, 0x800080, 0x1E69D2, 0x00FF00, 0xC0C0C0, 0x00FFFF};
  const double factors[] = {0, 1.0 / 8, 1.0 / 12, 0.41666666666666663, 1.0 / 3, 0.6000000000000001, 33.0 / 50, 1};
  for (ULONG base : bases) {
    for (double factor : factors) {
      EXPECT_EQ(LightenedColour(base, factor), ColorsysShade(base, factor)) << std::hex << base << " " << factor;
    }
  }
}

TEST(ColorRef, RoundTripKeepsPureColoursAndWhiteStaysWhite) {
  EXPECT_EQ(LightenedColour(0x0000FF, 0), 0x0000FFu);
  EXPECT_EQ(LightenedColour(0x800080, 1), 0xFFFFFFu);
}

}  // namespace
