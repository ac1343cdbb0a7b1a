// Shared colours shaded into a copy, against Python's colorsys (the same HSL
// round trip, channels truncated after scaling to 255), factor 0 included.
#include <gtest/gtest.h>

#include "platform/corelib/maths/testing/colorsys_shade.h"
#include "devices/module_shell/shared_colours.h"

namespace kelo::devices::shell {
namespace {

using kit::SensorTableRow;
using kelo::maths::testing::ColorsysShade;

SensorTableRow Row(const char* key, ULONG colour) { return {key, u"", 1, 0, 0, 0, 0, 1, colour}; }

TEST(SharedColours, TheNthRowOfASharedColourIsLightenedByNOverCountPlusOne) {
  // Three reds, five silvers and three browns as a table interleaves them,
  // one green of its own and a row without colour.
  const SensorTableRow table[] = {Row("a", 0x0000FF), Row("b", 0xC0C0C0), Row("c", 0x0000FF), Row("d", 0x00FF00),
                                  Row("e", 0xC0C0C0), Row("f", 0x1E69D2), Row("g", 0xC0C0C0), Row("h", 0x0000FF),
                                  Row("i", 0x1E69D2), Row("j", 0xC0C0C0), Row("k", 0), Row("l", 0xC0C0C0),
                                  Row("m", 0x1E69D2)};
  struct Expected {
    std::size_t row;
    ULONG base;
    double factor;
  } expected[] = {{0, 0x0000FF, 0},     {2, 0x0000FF, 0.25},   {7, 0x0000FF, 0.5},    {1, 0xC0C0C0, 0},
                  {4, 0xC0C0C0, 1.0 / 6}, {6, 0xC0C0C0, 2.0 / 6}, {9, 0xC0C0C0, 3.0 / 6}, {11, 0xC0C0C0, 4.0 / 6},
                  {5, 0x1E69D2, 0},     {8, 0x1E69D2, 0.25},   {12, 0x1E69D2, 0.5}};
  std::vector<SensorTableRow> shaded = ShadeSharedColours(table);
  ASSERT_EQ(shaded.size(), std::size(table));
  for (const Expected& e : expected)
    EXPECT_EQ(shaded[e.row].colour, ColorsysShade(e.base, e.factor)) << table[e.row].key;
  EXPECT_EQ(shaded[3].colour, 0x00FF00u);
  EXPECT_EQ(shaded[10].colour, 0u);
  // The table itself keeps its colours: a second copy shades the same.
  EXPECT_EQ(table[2].colour, 0x0000FFu);
  EXPECT_EQ(ShadeSharedColours(table)[2].colour, shaded[2].colour);
}

}  // namespace
}  // namespace kelo::devices::shell
