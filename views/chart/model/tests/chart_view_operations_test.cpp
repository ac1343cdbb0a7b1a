/*
 * Runs the view's operations and commands on a laid-out graph and checks them by the graph's mode,
 * axis ranges, objects and curve styles. The operations are static and keep nothing in these tests
 * but what the graph holds, so a test calls one and then reads the graph. Within a test the calls
 * build on each other, and their order matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "views/chart/model/chart_view_operations.h"
#include "views/chart/model/tests/laid_out_graph.h"
#include "views/chart/model/xgraph_data_points_memory.h"

namespace kelo::chart {
namespace {

using Ops = CChartViewOperations;

struct Chart {
  CXGraph graph;
  std::vector<CXGraphDataPointsPtr> sources;

  // Curve c runs through y = i + c for x = 0 to 10, all on the same axes, so the full x range is
  // 0..10 and the zoom numbers below follow from it. The layout comes last, once the curves and
  // their axes exist.
  explicit Chart(int curves) {
    for (int c = 0; c < curves; ++c) {
      auto* memory = new CXGraphDataPointsMemory(11);
      for (int i = 0; i <= 10; ++i) memory->Points()[static_cast<std::size_t>(i)] = {1.0 * i, 1.0 * (i + c)};
      sources.emplace_back(memory);
      graph.SetCurveData(memory, c, 0, 0, 0, true);
    }
    testing::LayOut(graph);
  }
};

TEST(ChartViewOperations, OperationsReadBackAsTheyWereSet) {
  Chart chart(2);
  const struct {
    ULONG set;
    // An unknown operation changes nothing: 99 reads back as the measurement set just before it,
    // so its row has to follow that one.
    ULONG read;
  } cases[] = {{Ops::kZoom, Ops::kZoom}, {Ops::kPan, Ops::kPan}, {Ops::kCursor, Ops::kCursor},
               {Ops::kNone, Ops::kNone}, {Ops::kMeasure, Ops::kMeasure}, {99, Ops::kMeasure}};
  for (const auto& c : cases) {
    Ops::SetOperation(chart.graph, c.set, true);
    EXPECT_EQ(Ops::GetOperation(chart.graph), c.read) << c.set;
  }
  // The measurement holds until it ends.
  chart.graph.OnKeyUp(VK_ESCAPE, false);
  EXPECT_EQ(Ops::GetOperation(chart.graph), Ops::kNone);
  // Point editing is a mode of the graph with no operation of its own, so the answer is empty
  // rather than kNone.
  chart.graph.OnCommand(kCommandPointEditMode);
  EXPECT_EQ(Ops::GetOperation(chart.graph), std::nullopt);

  // Zoom off: full range, the mode stays.
  Ops::SetOperation(chart.graph, Ops::kPan, true);
  chart.graph.ZoomAllAxes(1);
  Ops::SetOperation(chart.graph, Ops::kZoom, false);
  EXPECT_EQ(chart.graph.GetXAxis(0).GetDisplayMin(), 0.0);
  EXPECT_EQ(Ops::GetOperation(chart.graph), Ops::kPan);

  // The selected curve becomes the cursor's.
  chart.graph.SelectCurve(1);
  Ops::SetOperation(chart.graph, Ops::kCursor, true);
  EXPECT_EQ(chart.graph.GetCursorCurve(), 1);
}

TEST(ChartViewOperations, ResetViewClearsWhatTheUserAddedAndZoomStepsATenth) {
  Chart chart(1);
  // A step moves both ends by a tenth of the shown span. Zooming in takes 0..10 to 1..9; zooming
  // out then uses the span of 8, so the low end goes back by 0.8 to 0.2 and not to 0.
  Ops::Command(chart.graph, Ops::kZoomIn);
  EXPECT_DOUBLE_EQ(chart.graph.GetXAxis(0).GetDisplayMin(), 1.0);
  EXPECT_DOUBLE_EQ(chart.graph.GetXAxis(0).GetDisplayMax(), 9.0);
  Ops::Command(chart.graph, Ops::kZoomOut);
  EXPECT_DOUBLE_EQ(chart.graph.GetXAxis(0).GetDisplayMin(), 0.2);
  chart.graph.AddLabel(CRect{0, 0, 10, 10}, "x");
  chart.graph.AddMeasurementItem(std::make_unique<CXGraphItemMeasurement>(&chart.graph));
  chart.graph.OnCommand(kCommandPanMode);
  Ops::Command(chart.graph, Ops::kResetView);
  EXPECT_EQ(chart.graph.GetXAxis(0).GetDisplayMin(), 0.0);
  // One object is still counted after the reset, so a cleared view does not mean a count of 0.
  EXPECT_EQ(chart.graph.GetObjectCount(), 1);
  EXPECT_EQ(chart.graph.GetMeasurementItemCount(), 0);
  EXPECT_EQ(chart.graph.GetMode(), CXGraph::kModeNone);
}

// Eight marker symbols and then five line styles make the thirteen. Of 16 curves one is hidden, so
// the last two of the 15 visible ones find no style left and keep their colour.
TEST(ChartViewOperations, MonochromeGivesThirteenVisibleCurvesMarkersOrLineStyles) {
  Chart chart(16);
  chart.graph.GetCurve(3).SetVisible(false);
  for (int i = 0; i < 16; ++i) chart.graph.GetCurve(i).SetColour(0x0000FF);
  // Without the monochrome flag the colours stay as they are.
  Ops::SetColorMode(chart.graph, 0);
  EXPECT_EQ(chart.graph.GetCurve(0).GetColour(), 0x0000FFu);
  Ops::SetColorMode(chart.graph, Ops::kMonochrome);
  int visible = 0;
  for (int i = 0; i < 16; ++i) {
    const CXGraphDataSerie& curve = chart.graph.GetCurve(i);
    if (i == 3) {
      EXPECT_EQ(curve.GetColour(), 0x0000FFu) << "a hidden curve uses up nothing";
      continue;
    }
    if (visible < 8) {
      EXPECT_EQ(curve.GetColour(), kBlack);
      EXPECT_TRUE(curve.IsShowMarkers());
      EXPECT_EQ(curve.GetMarkerStyle(), CXGraphDataSerie::kMarkerSymbol);
      // Styles are dealt by the count of visible curves, not by index: with curve 3 hidden, curve
      // 4 gets symbol 3 and curve 9 the first line style.
      EXPECT_EQ(curve.GetMarkerSymbol(), visible);
      EXPECT_EQ(curve.GetMarkerSize(), 5);
    } else if (visible < 13) {
      EXPECT_EQ(curve.GetColour(), kBlack);
      EXPECT_EQ(curve.GetLineStyle(), visible - 8);
      EXPECT_FALSE(curve.IsShowMarkers());
    } else {
      EXPECT_EQ(curve.GetColour(), 0x0000FFu) << i;
    }
    ++visible;
  }
}

}  // namespace
}  // namespace kelo::chart
