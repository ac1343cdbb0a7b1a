/*
 * Checks measurements between two curve points: how an operation picks the points from mouse
 * positions, and what the resulting item reads out and draws. Unlike a window, most tests call the
 * operation's ButtonDown, MouseMove and ButtonUp directly, after Start has handed it to the graph.
 * A release adds an item to the graph, which the test then fetches by index. Items can also be
 * built by hand with a start and an end, which tests the read-out and the drawing without a mouse.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "views/chart/model/tests/laid_out_graph.h"
#include "views/chart/model/tests/recording_canvas.h"
#include "views/chart/model/xgraph.h"
#include "views/chart/model/xgraph_data_points_memory.h"

namespace kelo::chart {
namespace {

using testing::CRecordingCanvas;

// Two curves over x = 0..100: y = x and y = 100 - x, both on y axis 0.
struct Chart {
  CXGraph graph;
  CXGraphDataPointsPtr rising = Points(false);
  CXGraphDataPointsPtr falling = Points(true);

  static CXGraphDataPointsPtr Points(bool fall) {
    auto* memory = new CXGraphDataPointsMemory(101);
    for (int i = 0; i <= 100; ++i) memory->Points()[static_cast<std::size_t>(i)] = {1.0 * i, fall ? 100.0 - i : 1.0 * i};
    return CXGraphDataPointsPtr(memory);
  }

  Chart() {
    graph.SetCurveData(rising.Get(), 0, 0, 0, 0, false);
    graph.SetCurveData(falling.Get(), 1, 0, 0, 0, false);
    graph.GetXAxis(0).SetRange(0, 100);
    graph.GetYAxis(0).SetRange(0, 100);
    // The axis title supplies the unit in the read-out. The literal is split because a C directly
    // after \xB0 would be read as another hex digit.
    graph.GetYAxis(0).SetTitle("\xB0" "C");
    Draw();
  }

  void Draw() { testing::LayOut(graph); }

  CPoint At(double x, double y) { return testing::PixelAt(graph, x, y); }

  // The graph takes ownership, so the reference is good only while the graph keeps this operation.
  CXGraphOperationMeasurement& Start() {
    graph.SetMeasurement(std::make_unique<CXGraphOperationMeasurement>(&graph));
    return *graph.GetMeasurement();
  }
};

// As plain strings a whole read-out can be compared at once, and a failure prints it readably.
std::vector<std::string> Lines(CXGraphItemMeasurement& item) {
  std::vector<std::string> lines;
  for (const CString& line : item.ReadOutLines()) lines.emplace_back(line.GetString());
  return lines;
}

TEST(ChartMeasurement, ADragFromPointToPointLeavesAnItemWithItsReadOut) {
  Chart chart;
  chart.graph.SetMode(CXGraph::kModeZoom);
  CXGraphOperationMeasurement& measurement = chart.Start();
  // Starting a measurement leaves zoom mode, so the two cannot both claim a drag.
  EXPECT_EQ(chart.graph.GetMode(), CXGraph::kModeNone);
  ASSERT_TRUE(measurement.ButtonDown(chart.At(20.5, 20)));
  ASSERT_TRUE(measurement.MouseMove(chart.At(50, 52), false));
  // Only the three lowest bits are compared; other flags are free to change.
  EXPECT_EQ(measurement.GetFlags() & 7, 7);
  ASSERT_TRUE(measurement.ButtonUp(chart.At(60.5, 61), false));
  ASSERT_EQ(chart.graph.GetMeasurementItemCount(), 1);
  CXGraphItemMeasurement& item = chart.graph.GetMeasurementItem(0);
  // A PointRef is curve, then point index: the press at x = 20.5 became point 20 of curve 0.
  EXPECT_EQ(item.GetStart(), (CXGraphItemMeasurement::PointRef{0, 20}));
  EXPECT_EQ(item.GetEnd(), (CXGraphItemMeasurement::PointRef{0, 60}));
  EXPECT_EQ(measurement.GetCurrent(), nullptr);
  // On y = x the numbers follow from points 20 to 60: duration and difference are 60 - 20 = 40,
  // and the mean of 20..60 is 40. Begin and End show x, then y with its unit.
  const std::vector<std::string> expected = {
      "Begin: 20.0 20.0 \xB0" "C", "End:   60.0 60.0 \xB0" "C", "Duration: 40.0", "Difference: 40.0 \xB0" "C",
      "Min: 20.0 \xB0" "C",        "Max: 60.0 \xB0" "C",        "Avg: 40.0 \xB0" "C"};
  EXPECT_EQ(Lines(item), expected);
}

TEST(ChartMeasurement, OnePointShowsFourLinesAndTheEndSnapsToTheNearestCurve) {
  Chart chart;
  CXGraphOperationMeasurement& measurement = chart.Start();
  // A pixel stands for the point at or before its value; at x = 30 the
  // falling curve is at 70, nearer than the rising one: the start snaps to it.
  ASSERT_TRUE(measurement.ButtonDown(chart.At(30.5, 68)));
  // Released where it was pressed, so start and end are one point and the read-out is shorter than
  // the usual seven lines.
  ASSERT_TRUE(measurement.ButtonUp(chart.At(30.5, 68), false));
  CXGraphItemMeasurement& item = chart.graph.GetMeasurementItem(0);
  EXPECT_EQ(item.GetStart(), (CXGraphItemMeasurement::PointRef{1, 30}));
  EXPECT_EQ(Lines(item).size(), 4u);

  // Near the rising curve, the end goes to it, unless Ctrl keeps it on the
  // start's curve.
  CXGraphOperationMeasurement& second = chart.Start();
  ASSERT_TRUE(second.ButtonDown(chart.At(30.5, 68)));
  // At x = 80 the rising curve is at 80 and the falling one at 20, so a mouse at 79 takes the end
  // to curve 0.
  ASSERT_TRUE(second.MouseMove(chart.At(80.5, 79), false));
  EXPECT_EQ(second.GetCurrent()->GetEnd(), (CXGraphItemMeasurement::PointRef{0, 80}));
  // The same pixel with Ctrl: the end goes back to the start's curve, so the choice made during
  // the move is not final.
  ASSERT_TRUE(second.ButtonUp(chart.At(80.5, 79), true));
  EXPECT_EQ(chart.graph.GetMeasurementItem(1).GetEnd(), (CXGraphItemMeasurement::PointRef{1, 80}));
}

TEST(ChartMeasurement, WithoutAVisibleCurveNoMeasurementStarts) {
  Chart chart;
  chart.graph.GetCurve(0).SetVisible(false);
  chart.graph.GetCurve(1).SetVisible(false);
  CXGraphOperationMeasurement& measurement = chart.Start();
  // The refused press must leave neither a current item nor a stored one.
  EXPECT_FALSE(measurement.ButtonDown(chart.At(50, 50)));
  EXPECT_EQ(measurement.GetCurrent(), nullptr);
  EXPECT_EQ(chart.graph.GetMeasurementItemCount(), 0);
}

TEST(ChartMeasurement, TheDurationOnATimeAxisIsATimeAndTheKeysSizeTheReadOut) {
  Chart chart;
  auto* memory = new CXGraphDataPointsMemory(2);
  const double start = 45372.4166666667;
  // Time values count in days, so 90.0 / 86400 is ninety seconds, which must read 00:01:30.
  memory->Points() = {{start, 1.0}, {start + 90.0 / 86400, 2.0}};
  CXGraphDataPointsPtr points(memory);
  CXGraph graph;
  graph.SetCurveData(points.Get(), 0, 0, 0, 0, true);
  graph.GetXAxis(0).SetDateTime(true);
  graph.GetXAxis(0).SetFormat("%H:%M:%S");
  testing::LayOut(graph);
  CXGraphItemMeasurement item(&graph);
  item.SetStart({0, 0});
  item.SetEnd({0, 1});
  EXPECT_EQ(Lines(item)[2], "Duration: 00:01:30");

  // More steps than there are sizes: the height has to stop at the largest, and below at the
  // smallest.
  for (int i = 0; i < 5; ++i) item.GrowFont();
  EXPECT_EQ(item.GetFontHeight(), CXGraphItemMeasurement::kLargestFont);
  for (int i = 0; i < 9; ++i) item.ShrinkFont();
  EXPECT_EQ(item.GetFontHeight(), CXGraphItemMeasurement::kSmallestFont);

  CXGraphOperationMeasurement& measurement = chart.Start();
  ASSERT_TRUE(measurement.ButtonDown(chart.At(10, 10)));
  // Keys reach the item still being drawn, before any release.
  for (int i = 0; i < 5; ++i) measurement.OnKey(VK_UP);
  EXPECT_EQ(measurement.GetCurrent()->GetFontHeight(), -13);
}

TEST(ChartMeasurement, AnItemDrawsItsPathArrowsAndReadOut) {
  Chart chart;
  CXGraphItemMeasurement item(&chart.graph);
  item.SetStart({0, 20});
  item.SetEnd({0, 60});
  CRecordingCanvas canvas;
  CDCEx dc(canvas);
  item.Draw(dc);
  const CPoint a = chart.At(20, 20);
  const CPoint b = chart.At(60, 60);
  bool path = false;
  for (const auto& line : canvas.polylines) {
    // The path turns at a corner: level from a to (b.x, a.y), then straight up to b. The upright
    // leg is looked for, dotted and in red, as a COLORREF keeps red in its low byte.
    if (line.pen.colour == 0x0000FF && line.pen.style == PS_DOT && line.points.front() == CPoint{b.x, a.y} &&
        line.points.back() == b)
      path = true;
  }
  EXPECT_TRUE(path);
  // One arrowhead for each end, the start's first, each with its tip as point 0.
  ASSERT_EQ(canvas.polygons.size(), 2u);
  // The start's head points left, away from the path; the end's up, the
  // way the path runs.
  EXPECT_EQ(canvas.polygons[0].points[0], a);
  EXPECT_EQ(canvas.polygons[0].points[1].x, a.x + 7);
  EXPECT_EQ(canvas.polygons[1].points[0], b);
  EXPECT_EQ(canvas.polygons[1].points[1].y, b.y + 7);
  // One text for each line of the read-out.
  ASSERT_EQ(canvas.texts.size(), 7u);
  EXPECT_EQ(canvas.texts[0].text, "Begin: 20.0 20.0 \xB0" "C");
}

}  // namespace
}  // namespace kelo::chart
