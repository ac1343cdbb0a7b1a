/*
 * Checks the objects a graph carries on top of its curves: the built-in cursor label, added
 * labels, and notations tied to a data point. Most tests draw the graph on a recording canvas and
 * look for the fills, rectangles, lines and texts an object should have left there. Positions that
 * depend on data are compared with the axes' own pixel mapping, so the graph has to be drawn
 * before they are read. Objects share one list, in which index 0 belongs to the cursor label.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "views/chart/model/tests/recording_canvas.h"
#include "views/chart/model/xgraph.h"
#include "views/chart/model/xgraph_data_notation.h"
#include "views/chart/model/xgraph_data_points_memory.h"

namespace kelo::chart {
namespace {

using testing::CRecordingCanvas;

const CRect kBounds{0, 0, 800, 600};

// Points (i, 2i), so x and y differ and a swap of the two would show up.
CXGraphDataPointsPtr Line(int count) {
  auto* memory = new CXGraphDataPointsMemory(count);
  for (int i = 0; i < count; ++i) memory->Points()[static_cast<std::size_t>(i)] = {1.0 * i, 2.0 * i};
  return CXGraphDataPointsPtr(memory);
}

// The caller keeps the canvas, so it can search what this one draw recorded.
void Draw(CXGraph& graph, CRecordingCanvas& canvas) {
  CDCEx dc(canvas);
  graph.Draw(dc, kBounds);
}

struct TextCase {
  int point;
  const char *x_label, *x_caption, *y_label, *y_caption;
  const char* text;
};

TEST(ChartObjects, ANotationNamesThePointAndItsValuesWithTheCaptions) {
  // Points count from zero inside and from one in the text: 11 reads [12]. Spaces around a part
  // are trimmed and empty parts left out, so " 5 " with a blank caption and "7" gives "5, 7". With
  // no parts at all the colon goes too.
  const TextCase cases[] = {
      {11, "10:15:30", "s", "  121.3", "\xB0" "C", "[12]: 10:15:30 s, 121.3 \xB0" "C"},
      {0, " 5 ", " ", "7", "", "[1]: 5, 7"},
      {4, "", "", "", "bar", "[5]: bar"},
      {2, "", "", "", "", "[3]"},
  };
  for (const TextCase& c : cases) {
    EXPECT_STREQ(CXGraphDataNotation::BuildText(c.point, c.x_label, c.x_caption, c.y_label, c.y_caption).GetString(),
                 c.text);
  }
}

TEST(ChartObjects, TheCursorLabelStaysWhateverIsRemoved) {
  CXGraph graph;
  ASSERT_EQ(graph.GetObjectCount(), 1);
  EXPECT_FALSE(graph.GetCursorLabel().IsVisible());
  EXPECT_EQ(graph.GetCursorLabel().GetRect(), CXGraph::kCursorLabelRect);
  graph.AddLabel(CRect{10, 10, 50, 30}, "one");
  graph.AddLabel(CRect{10, 40, 50, 60}, "two");
  EXPECT_FALSE(graph.RemoveObject(0));
  // The list holds three objects, 0 to 2, so index 3 is out of range and refused.
  EXPECT_FALSE(graph.RemoveObject(3));
  EXPECT_TRUE(graph.RemoveObject(1));
  // Removal closes the gap: "two" moves from index 2 to 1. An index kept across a removal may
  // therefore name another object.
  EXPECT_STREQ(static_cast<CXGraphLabel&>(graph.GetObject(1)).GetText().GetString(), "two");
  graph.RemoveObjects();
  EXPECT_EQ(graph.GetObjectCount(), 1);
  graph.AddLabel(CRect{10, 10, 50, 30}, "three");
  graph.Reset();
  EXPECT_EQ(graph.GetObjectCount(), 1);
}

TEST(ChartObjects, ALabelDrawsFillFrameAndTextAsItsFlagsSay) {
  CXGraph graph;
  CXGraphLabel* label = graph.AddLabel(CRect{100, 100, 180, 130}, "");
  // A colour chosen to stand out, so the label's fill can be counted among the graph's other
  // fills.
  label->SetColour(0x00FFEE);
  CRecordingCanvas framed;
  Draw(graph, framed);
  auto fills_of = [](const CRecordingCanvas& canvas) {
    return std::count_if(canvas.fills.begin(), canvas.fills.end(), [](const auto& f) { return f.colour == 0x00FFEE; });
  };
  EXPECT_EQ(fills_of(framed), 1);
  EXPECT_NE(std::find(framed.rectangles.begin(), framed.rectangles.end(), CRect{100, 100, 180, 130}),
            framed.rectangles.end());
  // The label's text is empty and the cursor label is hidden, so nothing but empty texts may be
  // recorded.
  EXPECT_TRUE(std::all_of(framed.texts.begin(), framed.texts.end(), [](const auto& t) { return t.text.empty(); }));

  label->SetTransparent(true);
  label->SetBorder(false);
  label->SetText("Sterile");
  CRecordingCanvas bare;
  Draw(graph, bare);
  EXPECT_EQ(fills_of(bare), 0);
  EXPECT_EQ(std::find(bare.rectangles.begin(), bare.rectangles.end(), CRect{100, 100, 180, 130}),
            bare.rectangles.end());
  const auto text = std::find_if(bare.texts.begin(), bare.texts.end(), [](const auto& t) { return !t.text.empty(); });
  ASSERT_NE(text, bare.texts.end());
  EXPECT_EQ(text->text, "Sterile");
  // The text starts one pixel inside the label's top left corner, (100, 100).
  EXPECT_EQ(text->at, (CPoint{101, 101}));

  // Being edited, the window's editor shows the text instead.
  EXPECT_TRUE(label->BeginEdit());
  CRecordingCanvas editing;
  Draw(graph, editing);
  EXPECT_TRUE(std::all_of(editing.texts.begin(), editing.texts.end(), [](const auto& t) { return t.text.empty(); }));
  // Ending the edit stores the editor's text in the label.
  label->EndEdit("Released");
  EXPECT_FALSE(label->IsEditing());
  EXPECT_STREQ(label->GetText().GetString(), "Released");
  // A label that is not editable refuses to begin, which tells the window not to open an editor.
  label->SetEditable(false);
  EXPECT_FALSE(label->BeginEdit());
}

TEST(ChartObjects, ALabelPointsAtItsCurvesMiddlePointOrAtZeroWithoutPoints) {
  CXGraph graph;
  CXGraphDataPointsPtr points = Line(11);
  graph.SetCurveData(points.Get(), 0, 0, 0, 0, true);
  CXGraphLabel* label = graph.AddLabel(CRect{100, 100, 180, 130}, "x");
  label->SetCurve(0);
  CRecordingCanvas canvas;
  Draw(graph, canvas);
  // Eleven points have their middle at index 5, which is (5, 10) on y = 2x.
  const CPoint middle{graph.GetXAxis(0).PixelOf(5.0), graph.GetYAxis(0).PixelOf(10.0)};
  auto connector = [&](const CRecordingCanvas& c, CPoint from) {
    return std::any_of(c.polylines.begin(), c.polylines.end(), [&](const auto& l) {
      // (140, 115) is the centre of the label's rectangle, where the connecting line ends.
      return l.points.size() == 2 && l.points[0] == from && l.points[1] == CPoint{140, 115};
    });
  };
  EXPECT_TRUE(connector(canvas, middle));

  // With an empty source there is no middle point, and the line must start at the pixel of (0, 0)
  // instead.
  graph.GetCurve(0).SetSource(new CXGraphDataPointsMemory());
  CRecordingCanvas empty;
  Draw(graph, empty);
  EXPECT_TRUE(connector(empty, CPoint{graph.GetXAxis(0).PixelOf(0.0), graph.GetYAxis(0).PixelOf(0.0)}));
}

TEST(ChartObjects, AutoSizeGrowsToTheTextAndNeverShrinks) {
  CRecordingCanvas canvas;
  CDCEx dc(canvas);
  CXGraphLabel label;
  label.SetText("Chamber");  // 7 characters of 7 pixels, 14 high
  label.SetRect(CRect{0, 0, 10, 100});
  label.AutoSize(dc);
  // The text needs 7 x 7 = 49 pixels of width, so 10 grows to 49; it needs only 14 of height, so
  // 100 stays.
  EXPECT_EQ(label.GetRect(), (CRect{0, 0, 49, 100}));
}

TEST(ChartObjects, ANotationMovesWithItsPointAndKeepsAnOffsetSetByHand) {
  CXGraph graph;
  CXGraphDataPointsPtr points = Line(101);
  graph.SetCurveData(points.Get(), 0, 0, 0, 0, true);
  CRecordingCanvas layout;
  Draw(graph, layout);
  // The notation is given the curve, both axes and the graph at construction, and already knows
  // its values before it is first drawn.
  auto* notation = static_cast<CXGraphDataNotation*>(graph.AddObject(std::make_unique<CXGraphDataNotation>(
      0, 50, graph.GetCurve(0), graph.GetXAxis(0), graph.GetYAxis(0), &graph)));
  EXPECT_DOUBLE_EQ(notation->GetX(), 50.0);
  EXPECT_DOUBLE_EQ(notation->GetY(), 100.0);
  CRecordingCanvas first;
  // This draw gives the notation its anchor and its box.
  Draw(graph, first);
  const CPoint pixel{graph.GetXAxis(0).PixelOf(50.0), graph.GetYAxis(0).PixelOf(100.0)};
  EXPECT_EQ(notation->GetAnchor(), pixel);
  // The box stands above and right of the point, its corner joined to it.
  const CRect placed = notation->GetRect();
  EXPECT_EQ(placed.left, pixel.x);
  EXPECT_EQ(placed.top, pixel.y - 24);

  // By hand: 30 pixels to the right.
  CRect moved = placed;
  moved.OffsetRect(30, 0);
  // Setting the rectangle by hand changes the offset from the point, from (0, -24) to (30, -24).
  notation->SetRect(moved);
  // Zoomed: the point moves, the box with it.
  CXGraphAxis& x = graph.GetXAxis(0);
  // Automatic scaling is turned off first, so that the range set next is the one drawn.
  x.SetAutoScale(false);
  x.SetRangeEx(40, 90, 5);
  CRecordingCanvas zoomed;
  Draw(graph, zoomed);
  const CPoint now{x.PixelOf(50.0), graph.GetYAxis(0).PixelOf(100.0)};
  // Guards the checks below: if the point had not moved, an unchanged offset would prove nothing.
  EXPECT_NE(now, pixel);
  EXPECT_EQ(notation->GetRect().left - now.x, 30);
  EXPECT_EQ(notation->GetRect().top - now.y, -24);
  EXPECT_EQ(notation->GetAnchor(), now);
}

}  // namespace
}  // namespace kelo::chart
