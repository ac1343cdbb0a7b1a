/*
 * Draws whole graphs onto a canvas that records fills, polylines and polygons, and checks the
 * layout and the curves from that record. A test sets up curves and axes, calls Draw and then
 * reads the plot rectangle and the axes' pixel mapping, which belong to the last drawing. Curves
 * are found in the record by their pen colour. Most of the checks on curves concern thinning: long
 * curves are reduced to a few points for a pixel column, and the drawn line must still show what
 * the full one would.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "views/chart/model/tests/recording_canvas.h"
#include "views/chart/model/xgraph.h"
#include "views/chart/model/xgraph_data_points_memory.h"

namespace kelo::chart {
namespace {

using testing::CRecordingCanvas;

constexpr COLORREF kCurveColour = 0x123456;
const CRect kBounds{0, 0, 800, 600};

// The slow sine gives the curve its shape and i % 7 adds a sawtooth of 0 to 6. Where many points
// share a pixel column, its lowest and highest thus differ from its first and last, which is what
// the thinning tests need. x rises by one from point to point.
CXGraphDataPointsPtr Wave(int count, double first_x = 0.0) {
  auto* memory = new CXGraphDataPointsMemory(count);
  for (int i = 0; i < count; ++i) {
    memory->Points()[static_cast<std::size_t>(i)] = {first_x + i, 50.0 + 40.0 * std::sin(i * 0.001) + (i % 7)};
  }
  return CXGraphDataPointsPtr(memory);
}

// The polylines the curve drew (its pen has its colour).
std::vector<const CRecordingCanvas::Polyline*> CurveLines(const CRecordingCanvas& canvas, COLORREF colour) {
  std::vector<const CRecordingCanvas::Polyline*> lines;
  for (const auto& line : canvas.polylines) {
    // Lines of one or two points are left out, so a short stroke in the curve's colour is not
    // taken for the curve. The pointers lead into the canvas: it must outlive them and not be
    // drawn on in between.
    if (line.pen.colour == colour && line.points.size() > 2) lines.push_back(&line);
  }
  return lines;
}

void Draw(CXGraph& graph, CRecordingCanvas& canvas, bool monochrome = false) {
  CDCEx dc(canvas);
  // Must come before the drawing, which asks the device context whether to use black and white.
  dc.SetLowColour(monochrome);
  graph.Draw(dc, kBounds);
}

TEST(ChartGraph, CurvesAndAxesAreAddedOnlyAtTheEnd) {
  CXGraph graph;
  CXGraphDataPointsPtr points = Wave(10);
  EXPECT_EQ(graph.SetCurveData(nullptr, 0, 0, 0, 0, true), nullptr);
  // Index 2 with no curves yet would leave a hole. The refusal comes before anything is created,
  // so no axis remains from it.
  EXPECT_EQ(graph.SetCurveData(points.Get(), 2, 0, 0, 0, true), nullptr);
  EXPECT_EQ(graph.GetCurveCount(), 0);
  EXPECT_EQ(graph.GetXAxisCount(), 0);
  ASSERT_NE(graph.SetCurveData(points.Get(), 0, 0, 0, 0, true), nullptr);
  ASSERT_NE(graph.SetCurveData(points.Get(), 1, 0, 1, 1, true), nullptr);
  EXPECT_EQ(graph.GetCurveCount(), 2);
  EXPECT_EQ(graph.GetXAxisCount(), 1);
  EXPECT_EQ(graph.GetYAxisCount(), 2);
  EXPECT_EQ(graph.GetCurve(0).GetColour(), 0x000080u);
  EXPECT_EQ(graph.GetCurve(1).GetColour(), 0x0000FFu);
  // The automatic range starts exactly at the curve's minimum; it is not widened to a round number
  // here.
  EXPECT_EQ(graph.GetYAxis(1).GetDisplayMin(), graph.GetCurve(1).GetStatistics(0, 9).min_y);
  EXPECT_FALSE(graph.RemoveCurve(2));
  EXPECT_TRUE(graph.RemoveCurve(1));
  EXPECT_FALSE(graph.RemoveYAxis(-1));
  graph.Reset();
  EXPECT_EQ(graph.GetCurveCount() + graph.GetXAxisCount() + graph.GetYAxisCount(), 0);
}

// Three curves with a y axis each show the order of sides. A visible axis takes its measured width
// plus 5 from the plot on its side.
TEST(ChartGraph, AlternateAxesGoLeftRightLeftAndHiddenOnesTakeNoRoom) {
  CXGraph graph;
  graph.SetLegendShown(false);
  CXGraphDataPointsPtr points = Wave(100);
  for (int i = 0; i < 3; ++i) graph.SetCurveData(points.Get(), i, 0, i, 0, true);
  CRecordingCanvas canvas;
  Draw(graph, canvas);
  EXPECT_EQ(graph.GetYAxis(0).GetLabelSide(), CXGraphAxis::kLabelsLeft);
  EXPECT_EQ(graph.GetYAxis(1).GetLabelSide(), CXGraphAxis::kLabelsRight);
  EXPECT_EQ(graph.GetYAxis(2).GetLabelSide(), CXGraphAxis::kLabelsLeft);
  CDCEx dc(canvas);
  // Axes 0 and 2 stand on the left, hence two widths and two gaps of 5. The plot then begins after
  // the outer margin of 5, that room and one more unit.
  const LONG left_room = graph.GetYAxis(0).MeasureWidth(dc) + graph.GetYAxis(2).MeasureWidth(dc) + 2 * 5;
  EXPECT_EQ(graph.GetPlotRect().left, 5 + left_room + 1);
  EXPECT_EQ(graph.GetYAxis(1).GetPositionX(), graph.GetPlotRect().right);
  EXPECT_LT(graph.GetPlotRect().right, 795);

  graph.GetYAxis(1).SetVisible(false);
  CRecordingCanvas again;
  Draw(graph, again);
  // 800 less the margin of 5: with axis 1 hidden, nothing stands on the right.
  EXPECT_EQ(graph.GetPlotRect().right, 795);
}

TEST(ChartGraph, ALegendOnTheRightMovesThePlotInByItsBoxAnd36) {
  CXGraph graph;
  CXGraphDataPointsPtr points = Wave(100);
  graph.SetCurveData(points.Get(), 0, 0, 0, 0, true)->SetName("Chamber");
  graph.SetCurveData(points.Get(), 1, 0, 0, 0, true)->SetName("Jacket temperature");
  graph.SetLegendShown(false);
  CRecordingCanvas plain;
  Draw(graph, plain);
  const CRect without = graph.GetPlotRect();

  graph.SetLegendShown(true);
  CRecordingCanvas with;
  Draw(graph, with);
  const LONG widest = 18 * 6;  // "Jacket temperature" at 6 units a character (font height 13)
  // The longest name decides: 18 characters make 108, and with the 36 the plot loses 144 units.
  EXPECT_EQ(graph.GetPlotRect().right, without.right - (widest + 36));
  ASSERT_EQ(graph.GetLegendRows().size(), 2u);
  EXPECT_EQ(graph.GetLegendRows()[1].curve_index, 1);

  graph.SetLegendSide(CXGraph::kLegendLeft);
  CRecordingCanvas left;
  Draw(graph, left);
  EXPECT_EQ(graph.GetPlotRect().left, without.left + widest + 36);
  // On the left the legend takes the same room there, and the right edge goes back to where it was
  // without a legend.
  EXPECT_EQ(graph.GetPlotRect().right, without.right);
}

TEST(ChartGraph, MonochromeFillsWhiteAndDrawsBlack) {
  CXGraph graph;
  CXGraphDataPointsPtr points = Wave(100);
  graph.SetCurveData(points.Get(), 0, 0, 0, 0, true);
  graph.SetPlotColour(0x00F0F0);
  CRecordingCanvas canvas;
  Draw(graph, canvas, true);
  for (const auto& fill : canvas.fills) {
    // Checks the background and the plot area alone; other fills may have their own colour. The
    // plot colour set above must give way to white.
    if (fill.rectangle == kBounds || fill.rectangle == graph.GetPlotRect()) {
      EXPECT_EQ(fill.colour, kWhite);
    }
  }
  ASSERT_FALSE(CurveLines(canvas, kBlack).empty());
  EXPECT_TRUE(CurveLines(canvas, 0x000080).empty());
}

TEST(ChartGraph, ACurveOfManyPointsIsDrawnWithAFewPointsPerColumn) {
  CXGraph graph;
  CXGraphDataPointsPtr points = Wave(100000);
  graph.SetCurveData(points.Get(), 0, 0, 0, 0, true)->SetColour(kCurveColour);
  CRecordingCanvas canvas;
  Draw(graph, canvas);
  const auto lines = CurveLines(canvas, kCurveColour);
  ASSERT_EQ(lines.size(), 1u);
  const std::vector<CPoint>& drawn = lines[0]->points;
  // A column needs at most four points: first, lowest, highest and last. Two more columns allow
  // for the lines that come in from outside the plot. In bounds 800 wide this is below 3208
  // points, for 100000 in the source.
  EXPECT_LE(drawn.size(), static_cast<std::size_t>(4 * (graph.GetPlotRect().Width() + 2)));
  // The extremes of every column are kept: the drawn line spans the data.
  const CXGraphAxis& y = graph.GetYAxis(0);
  auto [low, high] = std::minmax_element(drawn.begin(), drawn.end(), [](CPoint a, CPoint b) { return a.y < b.y; });
  const auto stats = graph.GetCurve(0).GetStatistics(0, 99999);
  // Pixels count downwards, so the largest y on the canvas is the smallest value of the data.
  EXPECT_EQ(high->y, y.PixelOf(stats.min_y));
  EXPECT_EQ(low->y, y.PixelOf(stats.max_y));
}

// Read in order, the drawn line is the full line with points left out: of
// every pixel column it keeps the first and the last point, a lowest and a
// highest, whichever of those came first first.
TEST(ChartGraph, EachColumnKeepsItsFirstExtremesAndLastPointsInTheirOrder) {
  CXGraph graph;
  CXGraphDataPointsPtr points = Wave(20000);
  graph.SetCurveData(points.Get(), 0, 0, 0, 0, true)->SetColour(kCurveColour);
  const CXGraphAxis& x = graph.GetXAxis(0);
  const CXGraphAxis& y = graph.GetYAxis(0);
  CRecordingCanvas canvas;
  Draw(graph, canvas);
  const auto lines = CurveLines(canvas, kCurveColour);
  ASSERT_EQ(lines.size(), 1u);
  const std::vector<CPoint>& drawn = lines[0]->points;
  std::vector<CPoint> full;
  for (int i = 0; i < 20000; ++i) {
    const CXGraphPoint* point = points->GetPoint(i);
    // Uses the axes' mapping after Draw, since the drawing sets the plot rectangle that the
    // mapping depends on.
    full.push_back({x.PixelOf(point->x), y.PixelOf(point->y)});
  }
  // Walks both lines together. The position stays on a match, so a point drawn twice in a row
  // matches the same source point; it never goes back, so a point out of order runs to the end and
  // fails.
  std::size_t at = 0;
  for (const CPoint& point : drawn) {
    while (at < full.size() && !(full[at] == point)) ++at;
    ASSERT_LT(at, full.size()) << "drawn out of order or not on the line: " << point.x << "," << point.y;
  }
  for (std::size_t begin = 0; begin < full.size();) {
    std::size_t end = begin;
    LONG low = full[begin].y;
    LONG high = full[begin].y;
    // x never falls along the wave, so the points of one column lie next to each other and a run
    // of equal x is the whole column.
    for (; end < full.size() && full[end].x == full[begin].x; ++end) {
      low = std::min(low, full[end].y);
      high = std::max(high, full[end].y);
    }
    std::vector<LONG> kept;
    for (const CPoint& point : drawn) {
      if (point.x == full[begin].x) kept.push_back(point.y);
    }
    ASSERT_FALSE(kept.empty()) << "column " << full[begin].x;
    EXPECT_LE(kept.size(), 4u);
    // The points were collected in drawing order, so front and back are the column's first and
    // last. They join it to its neighbours; wrong ones would tilt the connecting lines.
    EXPECT_EQ(kept.front(), full[begin].y) << "column " << full[begin].x;
    EXPECT_EQ(kept.back(), full[end - 1].y) << "column " << full[begin].x;
    EXPECT_EQ(*std::min_element(kept.begin(), kept.end()), low) << "column " << full[begin].x;
    EXPECT_EQ(*std::max_element(kept.begin(), kept.end()), high) << "column " << full[begin].x;
    begin = end;
  }
}

TEST(ChartGraph, ZoomingIntoOnePercentDrawsOnlyTheShownStretchAndTheLinesIntoIt) {
  CXGraph graph;
  CXGraphDataPointsPtr points = Wave(100000);
  graph.SetCurveData(points.Get(), 0, 0, 0, 0, true)->SetColour(kCurveColour);
  CXGraphAxis& x = graph.GetXAxis(0);
  // With automatic scaling on, the drawing could put back the full range, so it is turned off
  // before the range is set.
  x.SetAutoScale(false);
  x.SetRangeEx(50000, 51000, 100);
  CRecordingCanvas canvas;
  Draw(graph, canvas);
  const auto lines = CurveLines(canvas, kCurveColour);
  ASSERT_FALSE(lines.empty());
  std::size_t total = 0;
  for (const auto* line : lines) total += line->points.size();
  EXPECT_LE(total, static_cast<std::size_t>(4 * (graph.GetPlotRect().Width() + 2)));
  // The first point lies left of the plot and the last at or past its right edge. Without them the
  // curve would begin and end at the first points inside and leave blanks at the edges.
  EXPECT_LT(lines.front()->points.front().x, graph.GetPlotRect().left);
  EXPECT_GE(lines.back()->points.back().x, graph.GetPlotRect().right);
}

// A source that counts the points read from it.
class CCountingPoints : public CXGraphDataPointsMemory {
 public:
  explicit CCountingPoints(int count) : CXGraphDataPointsMemory(count) {}
  // Points can be read one at a time or as a block in memory, and both ways are counted; otherwise
  // a drawing that changed from one to the other would seem to read nothing.
  CXGraphPoint* GetPoint(int index) override {
    ++reads;
    return CXGraphDataPointsMemory::GetPoint(index);
  }
  const CXGraphPoint* PointsInMemory(int first, int count) override {
    const CXGraphPoint* points = CXGraphDataPointsMemory::PointsInMemory(first, count);
    // A null result hands out no points and so adds nothing to the count.
    if (points) reads += count;
    return points;
  }
  long reads = 0;
};

TEST(ChartGraph, AZoomedCurveInOrderOfTimeReadsOnlyThePointsItShows) {
  CXGraph graph;
  // The raw pointer is kept to reset and read the counter; the smart pointer made below owns the
  // object.
  auto* counting = new CCountingPoints(100000);
  for (int i = 0; i < 100000; ++i) counting->Points()[static_cast<std::size_t>(i)] = {1.0 * i, 1.0 * (i % 50)};
  CXGraphDataPointsPtr points(counting);
  graph.SetCurveData(points.Get(), 0, 0, 0, 0, true)->SetColour(kCurveColour);
  CXGraphAxis& x = graph.GetXAxis(0);
  x.SetAutoScale(false);
  x.SetRangeEx(50000, 51000, 100);
  CRecordingCanvas first;
  Draw(graph, first);  // learns that the points are in order
  counting->reads = 0;
  CRecordingCanvas second;
  Draw(graph, second);
  // The shown range holds 1001 points, so the limit allows fewer than three reads of each. A pass
  // over the whole source would cost 100000.
  EXPECT_LT(counting->reads, 3000);
  const auto lines = CurveLines(second, kCurveColour);
  ASSERT_FALSE(lines.empty());
  EXPECT_LT(lines.front()->points.front().x, graph.GetPlotRect().left);
  EXPECT_GE(lines.back()->points.back().x, graph.GetPlotRect().right);
  // The point at or before a value, as the cursor and the measurement ask.
  EXPECT_EQ(x.FindPointIndex(50500.5, 0), 50500);
  // Before the first point and after the last, the answer is held to the ends, 0 and 99999, and is
  // not an error value.
  EXPECT_EQ(x.FindPointIndex(-3.0, 0), 0);
  EXPECT_EQ(x.FindPointIndex(1e9, 0), 99999);
}

// The points of another source, handed out one call at a time only.
class COneByOnePoints : public CXGraphDataPoints {
 public:
  explicit COneByOnePoints(CXGraphDataPointsPtr of) : of_(std::move(of)) {}
  CXGraphPoint* GetPoint(int index) override { return of_->GetPoint(index); }
  int GetCount() override { return of_->GetCount(); }

 private:
  CXGraphDataPointsPtr of_;
};

TEST(ChartGraph, PointsReadInBatchesDrawTheLinesOfPointsReadOneByOne) {
  const double kInf = std::numeric_limits<double>::infinity();
  const double kNan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    bool logarithmic;
    double x_low, x_high;  // shown range of x; low > high: automatic
    double y_low, y_high;  // shown range of y; low > high: automatic
    bool page;             // drawn scaled onto a 600 dpi page
  };
  const Case cases[] = {
      {"whole", false, 1, 0, 1, 0, false},
      {"zoomed past both ends", false, 1200.5, 1900.25, 1, 0, false},
      {"y zoomed so far that the points pass the pixel limit", false, 1, 0, 50.0, 50.0 + 1e-9, false},
      {"logarithmic y", true, 1, 0, 1, 0, false},
      {"page", false, 300, 2700, 1, 0, true},
  };
  for (const Case& c : cases) {
    // More than a batch of points, gaps of every kind, values at and
    // beyond the shown range.
    auto* memory = new CXGraphDataPointsMemory(3000);
    // x rises by 0.6, 0.6 and 0.3 in turn, so it stays in order though uneven, and ends at 1499.7,
    // short of the upper ends 1900.25 and 2700 of the zoomed cases. Values that are not gaps are
    // at least 1, which a logarithmic axis can show.
    for (int i = 0; i < 3000; ++i) {
      double y = 1.0 + 100.0 * std::fabs(std::sin(i * 0.01)) + (i % 11) * 0.37;
      if (i % 701 == 0) y = kNan;
      if (i % 997 == 0) y = kInf;
      if (i == 1500) y = -kInf;
      memory->Points()[static_cast<std::size_t>(i)] = {i * 0.5 + (i % 3) * 0.1, y};
    }
    CXGraphDataPointsPtr batched(memory);
    CXGraphDataPointsPtr one_by_one(new COneByOnePoints(batched));
    std::vector<std::vector<CPoint>> drawn[2];
    for (int k = 0; k < 2; ++k) {
      // A new graph for each source, so nothing learned about the points in the first run can help
      // or hide a difference in the second.
      CXGraph graph;
      graph.SetCurveData(k == 0 ? batched.Get() : one_by_one.Get(), 0, 0, 0, 0, true)->SetColour(kCurveColour);
      graph.GetYAxis(0).SetLinear(!c.logarithmic);
      if (c.x_low < c.x_high) {
        graph.GetXAxis(0).SetAutoScale(false);
        graph.GetXAxis(0).SetRangeEx(c.x_low, c.x_high, 100);
      }
      if (c.y_low < c.y_high) {
        graph.GetYAxis(0).SetAutoScale(false);
        graph.GetYAxis(0).SetRangeEx(c.y_low, c.y_high, 0);
      }
      // 600 dots per inch against 96 is a factor of 6.25, so the page of 5000 by 3750 matches the
      // 800 by 600 of the screen.
      CRecordingCanvas canvas(c.page ? CSize{600, 600} : CSize{96, 96});
      if (c.page) {
        graph.DrawInto(canvas, CRect{0, 0, 5000, 3750}, false);
      } else {
        Draw(graph, canvas);
      }
      for (const auto* line : CurveLines(canvas, kCurveColour)) drawn[k].push_back(line->points);
    }
    // Two empty results would be equal as well, so the comparison counts only once something has
    // been drawn.
    ASSERT_FALSE(drawn[0].empty()) << c.name;
    EXPECT_EQ(drawn[0], drawn[1]) << c.name;
  }
}

// Cutting a curve to the shown stretch by searching in x works only when x is in order. Here x
// goes 0, 100, 50, -50, so no stretch can be cut out, and all four points must be drawn.
TEST(ChartGraph, ACurveOutOfOrderOfXIsDrawnWhole) {
  CXGraph graph;
  auto* memory = new CXGraphDataPointsMemory(4);
  // There and back: the last point lies left of the plot again.
  memory->Points() = {{0.0, 0.0}, {100.0, 10.0}, {50.0, 5.0}, {-50.0, 2.0}};
  CXGraphDataPointsPtr points(memory);
  graph.SetCurveData(points.Get(), 0, 0, 0, 0, false)->SetColour(kCurveColour);
  graph.GetXAxis(0).SetRange(0, 100);
  graph.GetYAxis(0).SetRange(0, 10);
  CRecordingCanvas canvas;
  Draw(graph, canvas);
  std::size_t drawn = 0;
  for (const auto& line : canvas.polylines) {
    // Adds up all lines in the curve's colour, short ones too, because CurveLines would pass over
    // pieces of one or two points.
    if (line.pen.colour == kCurveColour) drawn += line.points.size();
  }
  EXPECT_EQ(drawn, 4u);
}

// The axis line goes on a little past the end of the range for its arrow. A value such as 100.5 on
// a range up to 100 still has a pixel there, so bands and markers must be held to the range, not
// to the drawing area.
TEST(ChartGraph, BandsAndMarkersBeyondTheShownRangeLeaveTheArrowMarginEmpty) {
  constexpr COLORREF kBand = 0x80FF80;
  constexpr COLORREF kMarker = 0x0000FE;
  CXGraph graph;
  CXGraphDataPointsPtr points = Wave(100);
  graph.SetCurveData(points.Get(), 0, 0, 0, 0, false);
  graph.GetXAxis(0).SetRange(0, 99);
  CXGraphAxis& y = graph.GetYAxis(0);
  y.SetAutoScale(false);
  y.SetRange(0, 100);
  y.SetColourBand(0, 101, 102, kBand, kBand, kFillSolid, "");
  y.AddMarker(100.5, kMarker, PS_SOLID);
  CRecordingCanvas canvas;
  Draw(graph, canvas);
  for (const auto& fill : canvas.fills) EXPECT_NE(fill.colour, kBand);
  for (const auto& line : canvas.polylines) EXPECT_NE(line.pen.colour, kMarker);

  // Within the range both show, up to the range's end.
  y.SetColourBand(0, 99, 102, kBand, kBand, kFillSolid, "");
  y.SetMarker(0, 100.0, kMarker, PS_SOLID);
  CRecordingCanvas inside;
  Draw(graph, inside);
  const auto band = std::find_if(inside.fills.begin(), inside.fills.end(), [](const auto& f) { return f.colour == kBand; });
  ASSERT_NE(band, inside.fills.end());
  // The band from 99 to 102 is cut at 100, the end of the range.
  EXPECT_EQ(band->rectangle.top, y.PixelOf(100.0));
  EXPECT_TRUE(std::any_of(inside.polylines.begin(), inside.polylines.end(),
                          [](const auto& l) { return l.pen.colour == kMarker; }));
}

TEST(ChartGraph, PointsInOneColumnMakeNoSegmentAndFillClosesAtTheBottom) {
  CXGraph graph;
  auto* memory = new CXGraphDataPointsMemory(3);
  // 0 and 0.0001 on a range of 10 are far less than a pixel apart, so they share a column and join
  // no segment; the step to x = 10 makes the only one.
  memory->Points() = {{0.0, 1.0}, {0.0001, 2.0}, {10.0, 3.0}};
  CXGraphDataPointsPtr points(memory);
  CXGraphDataSerie* curve = graph.SetCurveData(points.Get(), 0, 0, 0, 0, true);
  curve->SetColour(kCurveColour);
  curve->SetFill(true, CXGraphDataSerie::kFillToBottom);
  CXGraphAxis& y = graph.GetYAxis(0);
  y.SetAutoScale(false);
  y.SetRangeEx(5, 10, 1);  // the curve lies below the plot
  CRecordingCanvas canvas;
  Draw(graph, canvas);
  EXPECT_EQ(graph.GetCurve(0).GetSegments().size(), 1u);
  ASSERT_EQ(canvas.polygons.size(), 1u);
  const std::vector<CPoint>& polygon = canvas.polygons[0].points;
  EXPECT_EQ(polygon.back().y, graph.GetPlotRect().bottom);
  // The outline is closed by two corners on the bottom edge of the plot. They stay at that edge
  // even though the curve itself, with values from 1 to 3, lies under the shown 5..10.
  EXPECT_EQ(polygon[polygon.size() - 2].y, graph.GetPlotRect().bottom);
  EXPECT_EQ(canvas.polygons[0].raster_operation, R2_NOTXORPEN);
}

TEST(ChartGraph, EveryEightyThirdPointGetsAMarker) {
  CXGraphDataSerie curve;
  curve.SetSource(Wave(1000).Get());
  curve.SetMarkerSize(10);
  const std::vector<int> marked = curve.MarkerIndices(500);
  ASSERT_FALSE(marked.empty());
  EXPECT_EQ(marked[0], 0);
  EXPECT_EQ(marked[1], 83);
  // Indices 0, 83 and so on up to 996 are 12 steps and the start, so 13 markers for 1000 points.
  EXPECT_EQ(marked.size(), 13u);
  EXPECT_EQ(curve.MarkerIndices(30)[1], 2);  // too narrow for a divisor: every second point
}

TEST(ChartGraph, APrinterPageAt600DpiKeepsTheScreenLayout) {
  CXGraph graph;
  CXGraphDataPointsPtr points = Wave(1000);
  graph.SetCurveData(points.Get(), 0, 0, 0, 0, true)->SetName("Chamber");
  CRecordingCanvas screen;
  Draw(graph, screen);
  const CRect on_screen = graph.GetPlotRect();

  // The layout is done in screen units and scaled to the page when drawn, so the plot rectangle
  // can be compared with the screen's directly. A few units of difference are allowed for text
  // measured at another resolution.
  CRecordingCanvas page(CSize{600, 600});
  graph.DrawInto(page, CRect{0, 0, 5000, 3750}, false);
  const CRect on_page = graph.GetPlotRect();
  EXPECT_NEAR(on_page.left, on_screen.left, 3);
  EXPECT_NEAR(on_page.right, on_screen.right, 3);
  EXPECT_NEAR(on_page.bottom, on_screen.bottom, 2);
  ASSERT_FALSE(page.fills.empty());
  // The recorded fill is in device units and must cover the whole page, with no strip left out by
  // the scaling.
  EXPECT_EQ(page.fills[0].rectangle, (CRect{0, 0, 5000, 3750}));
  // The curve is drawn in device units across the scaled plot.
  const auto lines = CurveLines(page, 0x000080);
  ASSERT_FALSE(lines.empty());
  // One layout unit is 6.25 device units, so the curve may start from one device unit before the
  // plot's scaled left edge to about one layout unit after it.
  EXPECT_GE(lines[0]->points.front().x, static_cast<LONG>(on_page.left * 6.25) - 1);
  EXPECT_LE(lines[0]->points.front().x, static_cast<LONG>(on_page.left * 6.25) + 7);
}

}  // namespace
}  // namespace kelo::chart
