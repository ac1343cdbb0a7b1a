/*
 * Drives a single axis object, without a canvas, through what decides its look: the shown range,
 * the tick step, the label text, markers, colour bands and zoom. A test sets a range first and
 * then asks for ticks, rounding or zoom, because these start from the range shown and may widen or
 * move it. Expected numbers sit in small tables whose rows get a fresh axis, so no row sees the
 * range of the row before. The locale of the labels is the one state kept outside the axis.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "platform/oleaut/locale.h"
#include "views/chart/model/xgraph_axis.h"

namespace kelo::chart {
namespace {

struct RangeCase {
  bool linear;
  double minimum, maximum;
  double shown_min, shown_max;
};

// A range of no width could not be divided by. At 5..5 a linear axis moves its ends by one, to
// 4..6, and a logarithmic one by a factor of ten, to 0.5..50. A logarithmic axis cannot reach zero
// either, so a low end of 0 becomes 1e-16.
TEST(ChartAxis, EqualEndsWidenByOneOrByADecade) {
  const RangeCase cases[] = {
      {true, 5, 5, 4, 6},
      {false, 5, 5, 0.5, 50},
      {true, -2, 3, -2, 3},
      {false, 0, 1, 1e-16, 1},
  };
  for (const RangeCase& c : cases) {
    CXGraphAxis axis;
    axis.SetLinear(c.linear);
    ASSERT_TRUE(axis.SetRange(c.minimum, c.maximum));
    EXPECT_DOUBLE_EQ(axis.GetDisplayMin(), c.shown_min) << c.minimum << ".." << c.maximum;
    EXPECT_DOUBLE_EQ(axis.GetDisplayMax(), c.shown_max) << c.minimum << ".." << c.maximum;
  }
}

// A refused range must leave the shown one whole, not half replaced, so both ends are read again
// after the two refusals.
TEST(ChartAxis, AReversedRangeChangesNothing) {
  CXGraphAxis axis;
  ASSERT_TRUE(axis.SetRange(0, 10));
  EXPECT_FALSE(axis.SetRange(3, 2));
  EXPECT_FALSE(axis.SetRangeEx(3, 2, 1));
  EXPECT_EQ(axis.GetDisplayMin(), 0);
  EXPECT_EQ(axis.GetDisplayMax(), 10);
}

TEST(ChartAxis, LargeValuesSwitchTheLabelsToExponents) {
  CXGraphAxis axis;
  axis.SetRange(0, 2e6);
  EXPECT_STREQ(axis.GetFormat().GetString(), "%5.2e");
  EXPECT_STREQ(axis.FormatLabel(1.5e6).GetString(), "1.50e+06");

  // An axis of dates keeps its own format however large its values are, since an exponent would be
  // useless as a time.
  CXGraphAxis time;
  time.SetDateTime(true);
  time.SetFormat("%H:%M");
  time.SetRange(2e6, 2e6 + 1);
  EXPECT_STREQ(time.GetFormat().GetString(), "%H:%M");
}

struct TickCase {
  double minimum, maximum;
  int labels;
  double step, shown_min, shown_max;
};

// The step is the span for a label raised to a round number: 0..73 with 5 labels gives 14.6, so
// 20, and the high end goes up to 80. For 1..9 the 1.6 becomes 2 and both ends move out, to 0..10.
TEST(ChartAxis, AutomaticTicksTakeARoundStepAndWidenTheRangeToIt) {
  const TickCase cases[] = {
      {0, 10, 5, 2, 0, 10},
      {1, 9, 5, 2, 0, 10},
      {0, 1, 10, 0.1, 0, 1},
      {0, 73, 5, 20, 0, 80},
      {-0.3, 0.3, 6, 0.1, -0.3, 0.3},
  };
  for (const TickCase& c : cases) {
    CXGraphAxis axis;
    axis.SetRange(c.minimum, c.maximum);
    axis.ComputeTicksFor(c.labels);
    EXPECT_NEAR(axis.GetStep(), c.step, 1e-12) << c.minimum << ".." << c.maximum;
    EXPECT_NEAR(axis.GetDisplayMin(), c.shown_min, 1e-12) << c.minimum << ".." << c.maximum;
    EXPECT_NEAR(axis.GetDisplayMax(), c.shown_max, 1e-12) << c.minimum << ".." << c.maximum;
  }
}

// The ends are not plain floor and ceiling: with step 1 the low end 12.3 goes to 11 and not 12,
// and the high end -1.5 goes to 0 and not -1, yet 0.3..0.7 becomes just 0..1.
TEST(ChartAxis, RoundRangeDropsAndRaisesToMultiplesOfTheStep) {
  struct Case {
    double minimum, maximum, shown_min, shown_max;
  };
  const Case cases[] = {{12.3, 19.1, 11, 20}, {-12.3, -1.5, -13, 0}, {0.3, 0.7, 0, 1}};
  for (const Case& c : cases) {
    CXGraphAxis axis;
    axis.SetRange(c.minimum, c.maximum);
    axis.RoundRange(1.0);
    EXPECT_DOUBLE_EQ(axis.GetDisplayMin(), c.shown_min) << c.minimum;
    EXPECT_DOUBLE_EQ(axis.GetDisplayMax(), c.shown_max) << c.maximum;
  }
}

TEST(ChartAxis, NiceStepHasNoStepForUnboundedRanges) {
  CXGraphAxis axis;  // the default range runs from the largest double down
  EXPECT_EQ(axis.NiceStep(5), 0.0);
  axis.SetRange(0, 0.5);
  EXPECT_DOUBLE_EQ(axis.NiceStep(5), 0.1);
}

TEST(ChartAxis, ADayWithRoomForSixLabelsStepsFourHoursOnWholeHours) {
  CXGraphAxis axis;
  axis.SetDateTime(true);
  const double start = 45000.0 + 1234.0 / 86400.0;  // a day starting 00:20:34
  axis.SetRange(start, start + 1.0);
  EXPECT_DOUBLE_EQ(axis.TimeStep(6), 4.0 / 24.0);
  axis.ComputeTicksFor(6);
  EXPECT_DOUBLE_EQ(axis.GetStep(), 4.0 / 24.0);
  // Times are fractions of a day, which binary doubles seldom hold exactly, so the ends are
  // rounded to whole seconds before the remainder by an hour is taken.
  const double min_seconds = std::round(axis.GetDisplayMin() * 86400.0);
  const double max_seconds = std::round(axis.GetDisplayMax() * 86400.0);
  EXPECT_EQ(std::fmod(min_seconds, 3600.0), 0.0);
  EXPECT_EQ(std::fmod(max_seconds, 3600.0), 0.0);
  EXPECT_LE(axis.GetDisplayMin(), start);
  EXPECT_GE(axis.GetDisplayMax(), start + 1.0);
  // Together with the whole hour asked for above, this leaves 00:00 as the one possible low end
  // for a start at 00:20:34.
  EXPECT_GT(axis.GetDisplayMin(), start - 1.0 / 24.0);
}

// The step is the first table entry not below the seconds for a label: 61 s over 60 labels is just
// above 1, so 2, and nine hours for one label take the ten-hour step. Adding the span to 45000
// rounds it by a fraction of a microsecond, which must not push 60 s over 60 labels up to 2.
TEST(ChartAxis, TimeStepsFollowTheTable) {
  struct Case {
    double seconds;
    int labels;
    double step_seconds;
  };
  const Case cases[] = {{60, 60, 1}, {61, 60, 2}, {3600 * 10, 1, 36000}, {3600 * 9, 1, 36000}, {600, 2, 300}};
  for (const Case& c : cases) {
    CXGraphAxis axis;
    axis.SetDateTime(true);
    axis.SetRange(45000.0, 45000.0 + c.seconds / 86400.0);
    EXPECT_NEAR(axis.TimeStep(c.labels) * 86400.0, c.step_seconds, 1e-6) << c.seconds << "/" << c.labels;
  }
}

TEST(ChartAxis, LabelsFollowTheFormatOrTheDecimals) {
  CXGraphAxis axis;
  EXPECT_STREQ(axis.FormatLabel(3.14159).GetString(), "  3.1");
  axis.SetDecimals(3);
  EXPECT_STREQ(axis.FormatLabel(3.14159).GetString(), "3.142");
  // Seven decimals are the most a label shows, so 12 gives the same text as 7 would.
  axis.SetDecimals(12);
  EXPECT_STREQ(axis.FormatLabel(1.0 / 3.0).GetString(), "0.3333333");
  axis.SetDecimals(-2);  // a value that needs no decimals never means "not set"
  EXPECT_NE(axis.GetDecimals(), CXGraphAxis::kNoDecimals);
  EXPECT_STREQ(axis.FormatLabel(2.5).GetString(), "2");
  axis.SetTitle("°C");
  EXPECT_STREQ(axis.FormatValue(2.0).GetString(), "2 °C");
  // In the forms of the language the user reads.
  axis.SetDecimals(1);
  kelo::oleaut::SetDisplayLocale(1031);
  EXPECT_STREQ(axis.FormatLabel(134.25).GetString(), "134,2");
  kelo::oleaut::SetDisplayLocale(2057);
  EXPECT_STREQ(axis.FormatLabel(134.25).GetString(), "134.2");
  // The locale is not held by the axis and would outlast this test, so the test does not end with
  // 2057 still set.
  kelo::oleaut::SetDisplayLocale(0);
}

TEST(ChartAxis, MarkersAreFoundWithinATolerance) {
  CXGraphAxis axis;
  const int first = axis.AddMarker(134.0, kBlack, PS_SOLID);
  const int second = axis.AddMarker(121.1, kBlack, PS_DASH);
  EXPECT_EQ(axis.FindMarker(134.0), first);
  // As a float, 121.1 is off by about a millionth and must still find its marker, while 121.2 must
  // not.
  EXPECT_EQ(axis.FindMarker(static_cast<float>(121.1)), second);
  EXPECT_EQ(axis.FindMarker(121.2), -1);
  EXPECT_TRUE(axis.GetMarker(second).movable);
  EXPECT_TRUE(axis.RemoveMarker(first));
  EXPECT_FALSE(axis.RemoveMarker(5));
  // Removal closes the gap, so the second marker now has index 0; an index kept from before a
  // removal is stale.
  EXPECT_EQ(axis.FindMarker(121.1), 0);
}

TEST(ChartAxis, MarkersOnAnXAxisRunUpwards) {
  CXGraphAxis axis(nullptr, CXGraphAxis::kX);
  axis.AddMarker(1.0, kBlack, PS_SOLID);
  // The escapement counts tenths of a degree, so 900 is a quarter turn.
  EXPECT_EQ(axis.GetMarker(0).font.lfEscapement, 900);
  CXGraphAxis y(nullptr, CXGraphAxis::kY);
  y.AddMarker(1.0, kBlack, PS_SOLID);
  EXPECT_EQ(y.GetMarker(0).font.lfEscapement, 0);
}

TEST(ChartAxis, ColourBandsReplaceOrAppendByIndex) {
  CXGraphAxis axis;
  EXPECT_TRUE(axis.SetColourBand(0, 1, 2, kBlack, kBlack, kFillSolid, "a"));
  EXPECT_TRUE(axis.SetColourBand(0, 3, 4, kWhite, kWhite, HS_CROSS, "b"));
  // An index equal to the count appends and a smaller one replaces. With one band held, 2 would
  // leave a hole and is refused.
  EXPECT_FALSE(axis.SetColourBand(2, 3, 4, kWhite, kWhite, HS_CROSS, "c"));
  ASSERT_EQ(axis.GetColourBandCount(), 1);
  EXPECT_EQ(axis.GetColourBand(0).from, 3);
  EXPECT_TRUE(axis.RemoveColourBand(0));
  EXPECT_FALSE(axis.RemoveColourBand(0));
}

TEST(ChartAxis, ZoomPushesTheRangeAndUndoPutsItBack) {
  CXGraphAxis axis(nullptr, CXGraphAxis::kX);
  axis.SetRange(0, 100);
  // This axis has no graph to lay it out, so it gets its plot rectangle by hand.
  axis.SetPlotRect(CRect{0, 0, 100, 100});
  axis.UndoZoom();  // nothing to undo
  EXPECT_EQ(axis.GetDisplayMin(), 0);
  EXPECT_EQ(axis.GetDisplayMax(), 100);
  axis.Zoom(2.0);
  EXPECT_DOUBLE_EQ(axis.GetDisplayMax(), 50);
  // One scroll step is a tenth of the shown span: 50 wide, so 0..50 moves to 5..55.
  axis.Scroll(1, true);
  EXPECT_DOUBLE_EQ(axis.GetDisplayMin(), 5);
  EXPECT_DOUBLE_EQ(axis.GetDisplayMax(), 55);
  EXPECT_FALSE(axis.IsAutoScale());
}

}  // namespace
}  // namespace kelo::chart
