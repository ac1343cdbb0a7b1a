// The cairo canvas draws each primitive's pixels where the window's canvas
// would, in a program without a display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "views/chart/canvas_cairo/cairo_image_canvas.h"
#include "views/chart/model/dc_ex.h"
#include "views/chart/model/xgraph.h"
#include "views/chart/model/xgraph_data_points_memory.h"

namespace kelo::chart {
namespace {

constexpr CSize kSize{40, 30};
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Only for pictures kSize wide, and the point must lie inside: (12, 10) is read at (10 * 40 + 12)
// * 3 = 1236.
COLORREF PixelAt(const std::vector<std::uint8_t>& rgb, LONG x, LONG y) {
  const std::size_t at = (static_cast<std::size_t>(y) * kSize.cx + x) * 3;
  return RGB(rgb[at], rgb[at + 1], rgb[at + 2]);
}

// One drawing and the points to look at afterwards. Only the listed points are compared, so a case
// names pixels just outside its shape as well as those inside.
struct PixelCase {
  const char* name;
  std::function<void(CCairoImageCanvas&)> draw;
  std::vector<std::pair<CPoint, COLORREF>> expected;
};

TEST(CairoImageCanvas, PrimitivesSetTheirPixelsAndNoOthers) {
  const std::vector<PixelCase> cases = {
      {"blank", [](CCairoImageCanvas&) {}, {{{0, 0}, kWhite}, {{39, 29}, kWhite}}},
      {"horizontal line with both ends",
       [](CCairoImageCanvas& canvas) {
         canvas.SetPen(CPen{PS_SOLID, 1, kRed});
         canvas.DrawLine({5, 10}, {20, 10});
       },
       {{{5, 10}, kRed}, {{12, 10}, kRed}, {{12, 9}, kWhite}, {{12, 11}, kWhite}, {{25, 10}, kWhite}}},
      {"null pen draws nothing",
       [](CCairoImageCanvas& canvas) {
         // StrokePath returns early for this style, so the red must not show.
         canvas.SetPen(CPen{PS_NULL, 1, kRed});
         canvas.DrawLine({5, 10}, {20, 10});
       },
       {{{12, 10}, kWhite}}},
      {"filled rectangle covers left..right-1",
       [](CCairoImageCanvas& canvas) {
         // The null pen takes DrawRectangle through its branch without the half-pixel offset,
         // where the fill reaches the edges itself: columns 2 to 11, rows 3 to 7.
         canvas.SetPen(CPen{PS_NULL, 1, kBlack});
         canvas.SetBrush(CBrush{CBrush::kSolid, kBlue});
         canvas.DrawRectangle(CRect{2, 3, 12, 8});
       },
       {{{2, 3}, kBlue}, {{11, 7}, kBlue}, {{12, 7}, kWhite}, {{11, 8}, kWhite}, {{1, 3}, kWhite}}},
      {"outlined rectangle keeps its outline inside",
       [](CCairoImageCanvas& canvas) {
         canvas.SetPen(CPen{PS_SOLID, 1, kRed});
         canvas.SetBrush(CBrush{CBrush::kSolid, kBlue});
         // The same rectangle with a pen: the corners (2, 3) and (11, 7) turn from fill to
         // outline, and nothing moves outwards.
         canvas.DrawRectangle(CRect{2, 3, 12, 8});
       },
       {{{2, 3}, kRed}, {{11, 7}, kRed}, {{6, 5}, kBlue}, {{12, 7}, kWhite}}},
      {"clip keeps a fill inside",
       [](CCairoImageCanvas& canvas) {
         canvas.IntersectClip(CRect{0, 0, 10, 30});
         // The fill asks for the whole canvas, so the white at column 10 can come only from the
         // clip.
         canvas.FillSolidRect(CRect{0, 0, 40, 30}, kBlue);
       },
       {{{9, 15}, kBlue}, {{10, 15}, kWhite}}},
      {"restored state lifts the clip",
       [](CCairoImageCanvas& canvas) {
         canvas.SaveState();
         canvas.IntersectClip(CRect{0, 0, 10, 30});
         // Column 30 lies outside the clip set in between, so it turns blue only if restoring
         // reaches cairo's clip too.
         canvas.RestoreState();
         canvas.FillSolidRect(CRect{0, 0, 40, 30}, kBlue);
       },
       {{{30, 15}, kBlue}}},
  };
  for (const PixelCase& test : cases) {
    SCOPED_TRACE(test.name);
    // A new canvas for each case, so no pen, brush or clip carries over.
    CCairoImageCanvas canvas(kSize);
    ASSERT_TRUE(canvas.IsOk());
    test.draw(canvas);
    const std::vector<std::uint8_t> rgb = canvas.GetRgb();
    // Stops here on a wrong size, before PixelAt indexes into a buffer that is too short.
    ASSERT_EQ(rgb.size(), static_cast<std::size_t>(kSize.cx * kSize.cy * 3));
    for (const auto& [point, colour] : test.expected)
      EXPECT_EQ(PixelAt(rgb, point.x, point.y), colour) << point.x << "," << point.y;
  }
}

TEST(CairoImageCanvas, DashedLinesLeaveGaps) {
  CCairoImageCanvas canvas(kSize);
  canvas.SetPen(CPen{PS_DOT, 1, kRed});
  canvas.DrawLine({0, 5}, {39, 5});
  const std::vector<std::uint8_t> rgb = canvas.GetRgb();
  int red = 0;
  // Exact comparison works because lines are not smoothed: a pixel is either fully red or white.
  for (LONG x = 0; x < kSize.cx; ++x) red += PixelAt(rgb, x, 5) == kRed;
  // Two pixels on and two off make about 20 of the 40 red. The wide bounds leave room for the
  // ends, while a solid line, at about 40, fails.
  EXPECT_GT(red, 10);
  EXPECT_LT(red, 30);
}

TEST(CairoImageCanvas, TextIsMeasuredAndDrawnInTheFontsSize) {
  CCairoImageCanvas canvas(kSize);
  LOGFONT font;
  font.lfHeight = -12;
  std::strcpy(font.lfFaceName, "DejaVu Sans");
  canvas.SetFont(font);
  const CSize one = canvas.MeasureText("M", 1);
  const CSize three = canvas.MeasureText("MMM", 3);
  EXPECT_GT(one.cx, 0);
  // More than two widths rather than exactly three, as each measurement is rounded to whole
  // pixels.
  EXPECT_GT(three.cx, 2 * one.cx);
  const CTextMetrics metrics = canvas.GetTextMetrics();
  EXPECT_GE(metrics.height, 12);
  // Holds exactly because GetTextMetrics adds the parts after rounding them.
  EXPECT_EQ(metrics.height, metrics.ascent + metrics.descent);

  font.lfHeight = -24;
  canvas.SetFont(font);
  EXPECT_GT(canvas.MeasureText("M", 1).cx, one.cx);

  canvas.SetTextColour(kBlue);
  canvas.SetFont(LOGFONT{});
  canvas.DrawTextLine({2, 2}, "MM", 2);
  const std::vector<std::uint8_t> rgb = canvas.GetRgb();
  // Text is smoothed, so its edges mix the text colour with white; anything not white counts as
  // ink.
  int inked = 0;
  for (LONG y = 0; y < kSize.cy; ++y)
    for (LONG x = 0; x < kSize.cx; ++x) inked += PixelAt(rgb, x, y) != kWhite;
  EXPECT_GT(inked, 10);
}

TEST(CairoImageCanvas, NeedsNoDisplay) {
  // The canvas serves programs without a display: it must draw with none set.
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  // Made only after the variables are gone, so that creating the canvas is covered as well as
  // drawing on it. They stay unset for the rest of the process.
  CCairoImageCanvas canvas(kSize);
  canvas.FillSolidRect(CRect{0, 0, 40, 30}, kRed);
  canvas.SetFont(LOGFONT{});
  EXPECT_GT(canvas.MeasureText("A", 1).cx, 0);
  EXPECT_EQ(PixelAt(canvas.GetRgb(), 20, 15), kRed);
}

// Two curves on a time axis, as a record's chart has them.
TEST(CairoImageCanvas, AChartShowsEachCurveInItsColour) {
  constexpr CSize kChart{640, 400};
  constexpr int kCount = 180;
  // Declared before the graph and so destroyed after it: the graph is given their raw pointers.
  CXGraphDataPointsPtr curves[2];
  CXGraph graph;
  for (int curve = 0; curve < 2; ++curve) {
    // Points are a minute apart, 1/1440 of a day, so 180 of them span about three hours. The
    // values swing 30 around 0 for the first curve and around 50 for the second.
    auto* memory = new CXGraphDataPointsMemory(kCount);
    for (int i = 0; i < kCount; ++i)
      memory->Points()[static_cast<std::size_t>(i)] = {45372.4 + i / 1440.0, 50.0 * curve + 30 * std::sin(i / 20.0)};
    curves[curve] = CXGraphDataPointsPtr(memory);
    graph.SetCurveData(curves[curve].Get(), curve, 0, curve, 0, true)->SetName(curve ? "Pressure" : "Chamber");
  }
  graph.GetXAxis(0).SetDateTime(true);
  graph.SetLegendShown(true);
  CCairoImageCanvas canvas(kChart);
  graph.DrawInto(canvas, CRect{0, 0, kChart.cx, kChart.cy}, false);
  const std::vector<std::uint8_t> rgb = canvas.GetRgb();
  for (const COLORREF colour : {CXGraph::kCurveColours[0], CXGraph::kCurveColours[1]}) {
    // Counts exact matches over the whole picture, which unsmoothed lines allow. The bound asks
    // for more than one pixel per data point.
    int count = 0;
    for (std::size_t i = 0; i < rgb.size(); i += 3)
      count += RGB(rgb[i], rgb[i + 1], rgb[i + 2]) == colour;
    EXPECT_GT(count, kCount) << std::hex << colour;
  }
}

}  // namespace
}  // namespace kelo::chart
