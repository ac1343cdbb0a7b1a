/*
 * Fixes the rules of the small value types: how colours are parsed and converted, and how
 * rectangles treat their edges and missing input.
 */
#include <gtest/gtest.h>

#include "views/calendar/model/color.h"
#include "views/calendar/model/geometry.h"

namespace kelo::calendar {
namespace {

TEST(CalendarColor, ParseReadsPairsOfHexDigitsAndIsAlwaysOpaque) {
  // Digits are read two at a time for red, green and blue, and a single digit left over counts as
  // missing, so "#FFF" is pure red. Null is the exception to the opaque result: it gives 0, fully
  // transparent.
  const struct {
    const char* text;
    Argb colour;
  } cases[] = {
      {"#E3EFFF", 0xFFE3EFFF},
      {"E3EFFF", 0xFFE3EFFF},
      {"#FFF", 0xFFFF0000},  // green and blue missing, not expanded
      {"#", 0xFF000000},
      {"#zz10", 0xFF001000},  // a part without digits reads 0
      {nullptr, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CCalendarColor::Parse(c.text), c.colour) << (c.text ? c.text : "(none)");
  }
}

TEST(CalendarColor, WithAlphaReplacesOnlyTheAlpha) {
  // 50 is 0x32 and 200 is 0xC8; the old alpha is discarded, not blended.
  EXPECT_EQ(CCalendarColor::WithAlpha(50, 0xFF000000), 0x32000000u);
  EXPECT_EQ(CCalendarColor::WithAlpha(200, 0x80C0D3EA), 0xC8C0D3EAu);
}

TEST(CalendarColor, PlatformColoursBecomeOpaqueArgb) {
  // The platform value keeps blue in the high byte and red in the low one, so D7 and 00 change
  // places.
  EXPECT_EQ(CCalendarColor::FromColorRef(0x00D77800), 0xFF0078D7u);
  EXPECT_EQ(CCalendarColor::FromColorRef(0x00000000), 0xFF000000u);
}

TEST(CalendarRectangle, EdgesBelongToTheRectangle) {
  const CCalendarRectangle square(0, 0, 10, 10);
  const CCalendarRectangle corner(10, 10, 5, 5);
  const CCalendarRectangle apart(11, 0, 5, 5);
  // Right and bottom are x + width and y + height and count as inside, so touching at (10, 10) is
  // enough.
  EXPECT_TRUE(square.IntersectsWith(&corner));
  EXPECT_FALSE(square.IntersectsWith(&apart));
  // No area means no restriction for an intersection, while a missing point is contained nowhere.
  EXPECT_TRUE(square.IntersectsWith(nullptr));
  EXPECT_TRUE(square.Contains(10, 10));
  EXPECT_FALSE(square.Contains(11, 10));
  EXPECT_FALSE(square.Contains(nullptr));
}

TEST(CalendarRectangle, InflateUnionAndMissingSources) {
  CCalendarRectangle shrunk(0, 0, 10, 10);
  shrunk.Inflate(-1, -1);
  EXPECT_TRUE(shrunk.SameNumbers(CCalendarRectangle(1, 1, 8, 8)));

  const CCalendarRectangle a(0, 0, 10, 10);
  const CCalendarRectangle b(20, 5, 5, 20);
  // The right edge is max(10, 20 + 5) and the bottom max(10, 5 + 20), both 25.
  EXPECT_TRUE(a.Union(&b)->SameNumbers(CCalendarRectangle(0, 0, 25, 25)));
  EXPECT_TRUE(a.Union(nullptr)->SameNumbers(a));

  const CCalendarSize size(3, 4);
  // A size alone is not enough: without its point the rectangle is invalid as well as empty.
  const CCalendarRectangle from_missing_point(nullptr, &size);
  EXPECT_FALSE(from_missing_point.IsValid());
  EXPECT_TRUE(from_missing_point.IsEmpty());
  const CCalendarRectangle from_missing(static_cast<const CCalendarRectangle*>(nullptr));
  EXPECT_FALSE(from_missing.IsValid());
}

}  // namespace
}  // namespace kelo::calendar
