/*
 * Drives a laid-out graph through its mouse, wheel, key and command handlers, with no window, and
 * checks the state it ends in and the messages it sends its parent. Every test starts from a fresh
 * Chart, whose constructor loads the curves, fixes both axis ranges and draws once. That draw has
 * to come before a value is turned into a pixel, because the mapping belongs to the layout.
 * Positions are mostly given as axis values, converted by At, and passed on in the order press,
 * move, release. Results are read back as display ranges, selections, objects and recorded
 * messages.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "views/chart/model/tests/laid_out_graph.h"
#include "views/chart/model/tests/recording_canvas.h"
#include "views/chart/model/xgraph.h"
#include "views/chart/model/xgraph_data_notation.h"
#include "views/chart/model/xgraph_data_points_memory.h"

namespace kelo::chart {
namespace {

using testing::CRecordingCanvas;


// Stores what the graph reports instead of acting on it, so a test can ask after the event whether
// a message came.
class CParent : public IXGraphParent {
 public:
  void OnGraphMessage(UINT message, LONG argument) override { messages.emplace_back(message, argument); }
  // Message and argument must both match. A click on curve 1 is found by Got(kMessageCurveClicked,
  // 1) but not by Got(kMessageCurveClicked), which looks for argument 0.
  bool Got(UINT message, LONG argument = 0) const {
    for (const auto& m : messages) {
      if (m.first == message && m.second == argument) return true;
    }
    return false;
  }
  std::vector<std::pair<UINT, LONG>> messages;
};

// Three curves over x = 0..100 on y 0..100: y = x, y = 50, y = 100 - x.
struct Chart {
  CXGraph graph;
  CParent parent;
  // In curve order, so a test can alter the points behind a curve after the graph has them:
  // sources[0] is y = x.
  std::vector<CXGraphDataPointsPtr> sources;

  Chart() {
    for (int c = 0; c < 3; ++c) {
      auto* memory = new CXGraphDataPointsMemory(101);
      for (int i = 0; i <= 100; ++i) {
        // The index equals x, which lets tests name a point by its time: index 30 is (30, 30) on
        // curve 0, (30, 50) on curve 1 and (30, 70) on curve 2.
        memory->Points()[static_cast<std::size_t>(i)] = {1.0 * i, c == 0 ? 1.0 * i : c == 1 ? 50.0 : 100.0 - i};
      }
      sources.emplace_back(memory);
      graph.SetCurveData(memory, c, 0, 0, 0, false);
    }
    // The fixed 0..100 ranges are what the exact numbers in the wheel test start from.
    graph.GetXAxis(0).SetRange(0, 100);
    graph.GetYAxis(0).SetRange(0, 100);
    graph.SetParent(&parent);
    Draw();
  }

  // Call it again after a change that moves pixels or adds something to hit, before computing new
  // positions.
  void Draw() { testing::LayOut(graph); }

  CPoint At(double x, double y) { return testing::PixelAt(graph, x, y); }

  // A whole left-button drag with a single move straight to the end point. The draw at the end
  // lets later At calls see the new range.
  void Drag(CPoint from, CPoint to) {
    graph.OnLeftButtonDown(from);
    graph.OnMouseMove(to, true, false, false);
    graph.OnLeftButtonUp(to, false);
    Draw();
  }

  // Returned by value, so a range saved before an action can be compared with the range after it.
  std::pair<double, double> X() const { return {graph.GetXAxis(0).GetDisplayMin(), graph.GetXAxis(0).GetDisplayMax()}; }
  std::pair<double, double> Y() const { return {graph.GetYAxis(0).GetDisplayMin(), graph.GetYAxis(0).GetDisplayMax()}; }
};

TEST(ChartInteraction, ZoomRectanglesFromFifteenPixelsZoomAndStepBack) {
  Chart chart;
  ASSERT_TRUE(chart.graph.OnCommand(kCommandZoomMode));
  EXPECT_EQ(chart.graph.GetMode(), CXGraph::kModeZoom);
  const auto full_x = chart.X();
  const CPoint start = chart.At(20, 80);
  // Fourteen pixels of width are one too few, and 200 pixels of height do not make up for it: the
  // range stays and no message is sent.
  chart.Drag(start, {start.x + 14, start.y + 200});
  EXPECT_EQ(chart.X(), full_x);
  EXPECT_FALSE(chart.parent.Got(kMessageZoomed));

  chart.Drag(start, {start.x + 15, start.y + 15});
  EXPECT_TRUE(chart.parent.Got(kMessageZoomed));
  EXPECT_NE(chart.X(), full_x);
  EXPECT_NE(chart.Y(), (std::pair<double, double>{0, 100}));
  const auto first_x = chart.X();
  const auto first_y = chart.Y();
  // The rectangle began at x = 20, so its left edge becomes the new minimum. Half a unit allows
  // for rounding to whole pixels.
  EXPECT_NEAR(first_x.first, 20, 0.5);

  const CPoint inner = chart.graph.GetPlotRect().CenterPoint();
  // A second zoom inside the first. One step back must then land on the first zoom, not on the
  // full range, and with exactly equal values.
  chart.Drag(inner, {inner.x + 40, inner.y + 40});
  EXPECT_NE(chart.X(), first_x);
  chart.graph.OnCommand(kCommandZoomBack);
  EXPECT_EQ(chart.X(), first_x);
  EXPECT_EQ(chart.Y(), first_y);

  // Two zooms deep again, so the full range command has to drop both steps at once and leave a
  // depth of zero.
  chart.Drag(inner, {inner.x + 40, inner.y + 40});
  chart.graph.OnCommand(kCommandFullRange);
  EXPECT_EQ(chart.X(), full_x);
  EXPECT_EQ(chart.graph.GetXAxis(0).GetZoomDepth(), 0u);
}

TEST(ChartInteraction, InCursorModeTheRightButtonPansAndTheLeftPlacesANotation) {
  Chart chart;
  chart.graph.OnCommand(kCommandCursorMode);
  EXPECT_EQ(chart.graph.GetMode(), CXGraph::kModeCursor);
  const auto full_x = chart.X();
  // Near the rising curve at x = 30.5 (not on it, where a click would
  // select it): the cursor snaps to its point.
  const CPoint near = chart.At(30.5, 31.5);
  chart.graph.OnMouseMove(near, false, false, false);
  EXPECT_TRUE(chart.parent.Got(kMessageCursorMoved));
  EXPECT_EQ(chart.graph.GetCurrentCursorCurve(), 0);
  // x = 30.5 lies between two points and stands for the one before it, index 30, so the cursor
  // sits at the height of 30 and not at the mouse's 31.5.
  EXPECT_EQ(chart.graph.GetCursorPosition().y, chart.graph.GetYAxis(0).PixelOf(30));
  EXPECT_TRUE(chart.graph.GetCursorLabel().IsVisible());
  EXPECT_NE(chart.graph.GetCursorLabel().GetText().Find("[01]:"), -1);

  chart.graph.OnLeftButtonDown(near);
  chart.graph.OnLeftButtonUp(near, false);
  // Object 0 is the cursor label, which is there from the start; the notation becomes object 1.
  ASSERT_EQ(chart.graph.GetObjectCount(), 2);
  auto* notation = dynamic_cast<CXGraphDataNotation*>(&chart.graph.GetObject(1));
  ASSERT_NE(notation, nullptr);
  EXPECT_EQ(notation->GetCurveIndex(), 0);
  EXPECT_EQ(notation->GetPointIndex(), 30);
  // The left click placed something without also zooming or scrolling.
  EXPECT_EQ(chart.X(), full_x);

  const CPoint from = chart.graph.GetPlotRect().CenterPoint();
  chart.graph.OnRightButtonDown(from);
  // One move on the spot with the right button held, then one of 50 pixels to the left.
  chart.graph.OnMouseMove(from, false, true, false);
  chart.graph.OnMouseMove({from.x - 50, from.y}, false, true, false);
  chart.graph.OnRightButtonUp({from.x - 50, from.y});
  // The content follows the mouse to the left, so larger x values come into view. The width of the
  // range stays the same, up to rounding of doubles.
  EXPECT_GT(chart.X().first, full_x.first);
  EXPECT_NEAR(chart.X().second - chart.X().first, full_x.second - full_x.first, 1e-9);
}

// The walk wraps at both ends: next goes from curve 2 to curve 0, previous from 0 back to 2. With
// no selection (-1) the key leaves it at -1.
TEST(ChartInteraction, PageKeysWalkTheCurvesOnlyFromASelectedOne) {
  Chart chart;
  chart.graph.OnKeyUp(VK_NEXT, false);
  EXPECT_EQ(chart.graph.GetSelectedCurve(), -1);
  ASSERT_TRUE(chart.graph.SelectCurve(2));
  // Valid indices are 0 to 2. The refused call must leave curve 2 selected, since the next key
  // press starts from it.
  EXPECT_FALSE(chart.graph.SelectCurve(3));
  chart.graph.OnKeyUp(VK_NEXT, false);
  EXPECT_EQ(chart.graph.GetSelectedCurve(), 0);
  EXPECT_TRUE(chart.graph.GetCurve(0).IsSelected());
  EXPECT_FALSE(chart.graph.GetCurve(2).IsSelected());
  chart.graph.OnKeyUp(VK_PRIOR, false);
  EXPECT_EQ(chart.graph.GetSelectedCurve(), 2);
}

TEST(ChartInteraction, DeleteRemovesASelectedLabelButNeverTheCursorLabel) {
  Chart chart;
  chart.graph.OnCommand(kCommandCursorMode);
  chart.graph.OnMouseMove(chart.At(30.5, 31.5), false, false, false);
  // Moving in cursor mode gives the label its place. The mode is then left and the label shown by
  // hand, so that the press selects it instead of placing a notation.
  const CRect readout = chart.graph.GetCursorLabel().GetRect();
  chart.graph.OnCommand(kCommandNoOperation);
  chart.graph.GetCursorLabel().SetVisible(true);
  chart.graph.OnLeftButtonDown(readout.CenterPoint());
  EXPECT_EQ(chart.graph.GetSelectedObject(), 0);
  chart.graph.OnKeyUp(VK_DELETE, false);
  // The label was selected as object 0, yet the key left it in the graph.
  EXPECT_EQ(chart.graph.GetObjectCount(), 1);

  // The same steps with an ordinary label, which becomes object 1 and does go.
  CXGraphLabel* label = chart.graph.AddLabel(CRect{300, 300, 360, 330}, "Note");
  chart.graph.OnLeftButtonDown(CPoint{310, 310});
  chart.graph.OnLeftButtonUp(CPoint{310, 310}, false);
  EXPECT_EQ(chart.graph.GetSelectedObject(), 1);
  chart.graph.OnKeyUp(VK_DELETE, false);
  // Only the cursor label remains; from here on the graph no longer lists what label points to.
  EXPECT_EQ(chart.graph.GetObjectCount(), 1);
  (void)label;
}

TEST(ChartInteraction, TheWheelScrollsXAloneYWithShiftAndZoomsAllWithControl) {
  struct Case {
    int delta;
    bool shift, control;
    bool x_moves, y_moves, zooms;
  };
  // One wheel notch is 120 in Windows. The last three columns say which axes must change and
  // whether the change is a zoom.
  const Case cases[] = {
      {120, false, false, true, false, false},
      {120, true, false, false, true, false},
      {120, false, true, true, true, true},
  };
  for (const Case& c : cases) {
    // A new chart for each case, so that one case's scrolling does not move the next one's start.
    Chart chart;
    const auto x = chart.X();
    const auto y = chart.Y();
    chart.graph.OnMouseWheel(c.delta, c.shift, c.control);
    // Comparing with the flag also checks that an axis which should stay put did so.
    EXPECT_EQ(chart.X() != x, c.x_moves);
    EXPECT_EQ(chart.Y() != y, c.y_moves);
    if (c.zooms) {
      // With Ctrl a tenth of the range goes from each end: 0..100 becomes 10..90.
      EXPECT_DOUBLE_EQ(chart.X().first, 10.0);
      EXPECT_DOUBLE_EQ(chart.X().second, 90.0);
    } else if (c.x_moves) {
      // A plain notch shifts both ends by a tenth of the range, 0..100 to 10..110, and keeps the
      // width of 100.
      EXPECT_DOUBLE_EQ(chart.X().first, 10.0);
      EXPECT_DOUBLE_EQ(chart.X().second, 110.0);
    }
  }
}

TEST(ChartInteraction, ClicksTellTheParentWhatTheyHit) {
  Chart chart;
  // At x = 60.5 the other two curves are near 60 and 40, about ten units away, so the click can
  // only mean the flat curve.
  const CPoint on_flat = chart.At(60.5, 50);
  chart.graph.OnLeftButtonDown(on_flat);
  chart.graph.OnLeftButtonUp(on_flat, false);
  EXPECT_TRUE(chart.parent.Got(kMessageCurveClicked, 1));
  EXPECT_EQ(chart.graph.GetSelectedCurve(), 1);
  // Press and release on the same pixel make a click, not a pan. The message comes with argument
  // 0.
  chart.graph.OnRightButtonDown({5, 5});
  chart.graph.OnRightButtonUp({5, 5});
  EXPECT_TRUE(chart.parent.Got(kMessageRightClick));
}

// A time at which the rising curve has no value (a gap): the cursor held on
// that curve keeps the mouse's height there, and neither a notation nor a
// measurement is placed on it; the next point with a value takes them.
TEST(ChartInteraction, NothingIsPlacedOnATimeWithoutAValue) {
  Chart chart;
  // The cast holds because the constructor fills sources with memory sources only.
  auto* rising = static_cast<CXGraphDataPointsMemory*>(chart.sources[0].Get());
  rising->Points()[30].y = std::numeric_limits<double>::infinity();
  // With the other curves hidden, a click or a measurement has nothing else to snap to.
  chart.graph.GetCurve(1).SetVisible(false);
  chart.graph.GetCurve(2).SetVisible(false);
  chart.Draw();
  chart.graph.SetCursorCurve(0);
  chart.graph.OnCommand(kCommandCursorMode);
  const CPoint gap = chart.At(30.5, 31.5);
  chart.graph.OnMouseMove(gap, false, false, false);
  EXPECT_EQ(chart.graph.GetCursorPosition().y, gap.y);
  EXPECT_EQ(chart.graph.GetCursorLabel().GetText().Find("inf"), -1) << chart.graph.GetCursorLabel().GetText();
  chart.graph.OnLeftButtonDown(gap);
  chart.graph.OnLeftButtonUp(gap, false);
  EXPECT_EQ(chart.graph.GetObjectCount(), 1) << "no notation at the gap";
  // x = 31.5 stands for point 31, the first one after the gap, so the cursor snaps to the height
  // of 31.
  const CPoint next = chart.At(31.5, 32.5);
  chart.graph.OnMouseMove(next, false, false, false);
  EXPECT_EQ(chart.graph.GetCursorPosition().y, chart.graph.GetYAxis(0).PixelOf(31));
  chart.graph.OnLeftButtonDown(next);
  chart.graph.OnLeftButtonUp(next, false);
  EXPECT_EQ(chart.graph.GetObjectCount(), 2);
  const auto* notation = dynamic_cast<CXGraphDataNotation*>(&chart.graph.GetObject(chart.graph.GetObjectCount() - 1));
  EXPECT_TRUE(notation != nullptr && notation->GetPointIndex() == 31);

  chart.graph.OnCommand(kCommandMeasure);
  ASSERT_NE(chart.graph.GetMeasurement(), nullptr);
  // The press stands for point 30, the gap. The release at point 70 has a value, but without a
  // valid start no item comes of it.
  chart.graph.OnLeftButtonDown(chart.At(30.5, 30));
  chart.graph.OnMouseMove(chart.At(70.5, 70), true, false, false);
  chart.graph.OnLeftButtonUp(chart.At(70.5, 70), false);
  EXPECT_EQ(chart.graph.GetMeasurementItemCount(), 0) << "a measurement from the gap";
}

TEST(ChartInteraction, AMeasurementTakesTheMouseUntilItEnds) {
  Chart chart;
  chart.graph.OnCommand(kCommandMeasure);
  ASSERT_NE(chart.graph.GetMeasurement(), nullptr);
  chart.graph.OnLeftButtonDown(chart.At(20.5, 20));
  chart.graph.OnMouseMove(chart.At(70.5, 70), true, false, false);
  chart.graph.OnLeftButtonUp(chart.At(70.5, 70), false);
  // The release ends the operation, while the finished item stays with the graph and can be read
  // by index.
  EXPECT_EQ(chart.graph.GetMeasurement(), nullptr);
  ASSERT_EQ(chart.graph.GetMeasurementItemCount(), 1);
  EXPECT_EQ(chart.graph.GetMeasurementItem(0).GetEnd().point, 70);

  // Escape ends a measurement even before the first press.
  chart.graph.OnCommand(kCommandMeasure);
  chart.graph.OnKeyUp(VK_ESCAPE, false);
  EXPECT_EQ(chart.graph.GetMeasurement(), nullptr);
}

TEST(ChartInteraction, AMarkerLineIsDraggedToANewValueUnlessItIsFixed) {
  Chart chart;
  CXGraphAxis& y = chart.graph.GetYAxis(0);
  const int movable = y.AddMarker(60.0, kBlack, PS_SOLID);
  const int fixed = y.AddMarker(20.0, kBlack, PS_SOLID);
  y.GetMarker(fixed).movable = false;
  chart.Draw();
  // At x = 90 the curves are at 90, 50 and 10, clear of the markers at 60 and 20, so the mouse
  // meets a marker and not a curve.
  const LONG x = chart.At(90, 0).x;
  // Pixel y grows downwards: three pixels below the line still counts as being over it.
  EXPECT_TRUE(chart.graph.IsOverSomething({x, chart.At(0, 60).y + 3}));
  // Grabs the line slightly off its centre, as a hand would, and releases at the target value.
  const auto drag = [&](double from, double to) {
    const CPoint start{x, chart.At(0, from).y + 3};
    const CPoint end{x, chart.At(0, to).y};
    chart.graph.OnLeftButtonDown(start);
    chart.graph.OnMouseMove(start, true, false, false);  // the line is grabbed
    chart.graph.OnMouseMove(end, true, false, false);
    chart.graph.OnLeftButtonUp(end, false);
  };
  drag(60, 75);
  EXPECT_NEAR(y.GetMarker(movable).value, 75.0, 0.5);
  drag(20, 35);
  // An exact comparison, since a fixed marker's value must not be written at all.
  EXPECT_EQ(y.GetMarker(fixed).value, 20.0);
}

TEST(ChartInteraction, TrendCommandsAddACurveOnTheSelectedCurvesAxes) {
  Chart chart;
  chart.graph.SelectCurve(0);
  chart.graph.GetCurve(0).SetName("Chamber");
  ASSERT_TRUE(chart.graph.OnCommand(kCommandLinearTrend));
  ASSERT_EQ(chart.graph.GetCurveCount(), 4);
  // The new curve is appended as index 3 and takes its name and y axis from the selected curve.
  EXPECT_STREQ(chart.graph.GetCurve(3).GetName().GetString(), "Chamber linear trend");
  EXPECT_EQ(chart.graph.GetCurve(3).GetYAxis(), 0);
  // False tells the caller that the graph did not carry out the command.
  EXPECT_FALSE(chart.graph.OnCommand(kCommandPrint));
}

// While a point is dragged its new value stands ten pixels right of the
// mouse; it goes with the button.
TEST(ChartInteraction, ADraggedPointShowsItsNewValueBesideTheMouse) {
  Chart chart;
  ASSERT_TRUE(chart.graph.OnCommand(kCommandPointEditMode));
  // x = 40.2 stands for point 40 of the flat curve, whose value is 50.
  const CPoint start = chart.At(40.2, 50);
  // The same x as the start, so the drag changes only the height.
  const CPoint end{start.x, chart.At(0, 70).y};
  chart.graph.OnLeftButtonDown(start);
  chart.graph.OnMouseMove(start, true, false, false);
  chart.graph.OnMouseMove(end, true, false, false);
  ASSERT_TRUE(chart.graph.IsEditingPoint());
  EXPECT_EQ(chart.graph.GetPointEdit().curve, 1);
  EXPECT_EQ(chart.graph.GetPointEdit().y_before, 50.0);
  EXPECT_NEAR(chart.graph.GetPointEdit().y, 70.0, 0.5);
  EXPECT_TRUE(chart.parent.Got(kMessagePointEdited, 1));
  // Draws on a new canvas each time and finds the text by its x position alone, so the content can
  // be compared separately. No text there gives nullopt.
  const auto value_text = [&]() -> std::optional<std::string> {
    CRecordingCanvas canvas;
    CDCEx dc(canvas);
    chart.graph.Draw(dc, CRect{0, 0, 800, 600});
    for (const auto& text : canvas.texts) {
      if (text.at.x == end.x + 10) return text.text;
    }
    return std::nullopt;
  };
  CString expected;
  // Formatted from the edit's own y and not from 70, because a whole pixel seldom stands for
  // exactly 70.
  expected.Format("%.2f", chart.graph.GetPointEdit().y);
  EXPECT_EQ(value_text(), std::optional<std::string>(expected.GetString()));
  chart.graph.OnLeftButtonUp(end, false);
  EXPECT_FALSE(chart.graph.IsEditingPoint());
  EXPECT_EQ(value_text(), std::nullopt);
  // The release removes the text but keeps the new value in the curve.
  EXPECT_NEAR(chart.graph.GetCurve(1).GetPoint(40)->y, 70.0, 0.5);
}

}  // namespace
}  // namespace kelo::chart
