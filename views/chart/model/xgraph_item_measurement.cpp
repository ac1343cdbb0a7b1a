/*
 * Turns a pair of curve points into pixels, values and text, and paints the result on the chart.
 * Drawing and the read-out text both go through ResolveEnds first, so an item whose ends no longer
 * name existing points draws nothing and yields no lines. Draw then lays down guide lines, the
 * path and the arrow heads, and adds either a text box or labels along the path. The curve of the
 * start point supplies the axes that format the texts. Serialize stores the pairs as plain
 * indexes, so after loading the item needs SetGraph before it can resolve them.
 */
#include "views/chart/model/xgraph_item_measurement.h"

#include <algorithm>
#include <cmath>

#include "views/chart/model/archive.h"
#include "views/chart/model/back_color_selector.h"
#include "views/chart/model/back_mode_selector.h"
#include "views/chart/model/brush_selector.h"
#include "views/chart/model/font_selector.h"
#include "views/chart/model/pen_selector.h"
#include "views/chart/model/quick_font.h"
#include "views/chart/model/xgraph.h"

namespace kelo::chart {
namespace {

// A head is 7 pixels from tip to base, and its base spans 6 pixels, 3 to either side of the tip's
// line.
constexpr LONG kArrowSize = 7;
constexpr LONG kArrowHalf = 3;

}  // namespace

const CRuntimeClass CXGraphItemMeasurement::kRuntimeClass = {"CXGraphItemMeasurement", 1};

// Heights are negative, so larger text means a lower number: -11 goes to -12, then -13, and stays
// there.
void CXGraphItemMeasurement::GrowFont() { font_height_ = std::max(font_height_ - 1, kLargestFont); }

void CXGraphItemMeasurement::ShrinkFont() { font_height_ = std::min(font_height_ + 1, kSmallestFont); }

// Checks both ends completely before reading a point, because curves and axes are addressed by
// bare index and the graph may have changed since the ends were set. On failure the output is left
// untouched.
bool CXGraphItemMeasurement::ResolveEnds(Ends* ends) {
  if (!graph_) return false;
  for (const PointRef& end : {start_, end_}) {
    if (end.curve < 0 || end.curve >= graph_->GetCurveCount() || end.point < 0) return false;
    const CXGraphDataSerie& curve = graph_->GetCurve(end.curve);
    if (end.point >= curve.GetCount() || curve.GetXAxis() >= graph_->GetXAxisCount() ||
        curve.GetYAxis() >= graph_->GetYAxisCount()) {
      return false;
    }
  }
  CXGraphDataSerie& first = graph_->GetCurve(start_.curve);
  CXGraphDataSerie& second = graph_->GetCurve(end_.curve);
  const CXGraphPoint a = *first.GetPoint(start_.point);
  const CXGraphPoint b = *second.GetPoint(end_.point);
  const CXGraphAxis& y_axis = graph_->GetYAxis(first.GetYAxis());
  ends->x0 = a.x;
  ends->y0 = a.y;
  ends->x1 = b.x;
  ends->y1 = b.y;
  // Each end is placed with the axes of its own curve, so it lands on the curve as drawn even when
  // the two curves use different scales.
  ends->start = {graph_->GetXAxis(first.GetXAxis()).PixelOf(a.x), y_axis.PixelOf(a.y)};
  // The end's pixel has to be known before y1 is converted below: an end drawn level with 1.10 on
  // the start curve's axis gets y1 = 1.10, whatever its own value is.
  ends->end = {graph_->GetXAxis(second.GetXAxis()).PixelOf(b.x), graph_->GetYAxis(second.GetYAxis()).PixelOf(b.y)};
  // Across two curves the difference is read on the start curve's scale.
  if (start_.curve != end_.curve) ends->y1 = y_axis.ValueFromPixel(ends->end.y);
  return true;
}

std::vector<CString> CXGraphItemMeasurement::ReadOutLines() {
  std::vector<CString> lines;
  Ends ends{};
  if (!ResolveEnds(&ends)) return lines;
  // The start curve serves the whole read-out, including the statistics, even when the end lies on
  // another curve.
  const CXGraphDataSerie& curve = graph_->GetCurve(start_.curve);
  const CXGraphAxis& x_axis = graph_->GetXAxis(curve.GetXAxis());
  const CXGraphAxis& y_axis = graph_->GetYAxis(curve.GetYAxis());
  lines.push_back("Begin: " + x_axis.FormatValue(ends.x0) + " " + y_axis.FormatValue(ends.y0));
  lines.push_back("End:   " + x_axis.FormatValue(ends.x1) + " " + y_axis.FormatValue(ends.y1));
  lines.push_back("Duration: " + x_axis.FormatValue(std::fabs(ends.x0 - ends.x1)));
  lines.push_back("Difference: " + y_axis.FormatValue(std::fabs(ends.y0 - ends.y1)));
  // The end may lie before the start, so the indexes are put in order: start 12 and end 5 ask for
  // the range 5 to 12. With equal indexes the three lines are left out.
  if (start_.point != end_.point) {
    const auto statistics =
        curve.GetStatistics(std::min(start_.point, end_.point), std::max(start_.point, end_.point));
    lines.push_back("Min: " + y_axis.FormatValue(statistics.min_y));
    lines.push_back("Max: " + y_axis.FormatValue(statistics.max_y));
    lines.push_back("Avg: " + y_axis.FormatValue(statistics.mean_y));
  }
  return lines;
}

void CXGraphItemMeasurement::Draw(CDCEx& dc) {
  Ends ends{};
  if (!ResolveEnds(&ends)) return;
  const CRect& plot = graph_->GetPlotRect();
  CBackModeSelector transparent(TRANSPARENT, dc);
  CBackColorSelector background(graph_->GetPlotColour(), dc);
  const CXGraphAxis& x_axis = graph_->GetXAxis(graph_->GetCurve(start_.curve).GetXAxis());
  const bool mono = dc.IsLowColour();
  {
    // The guides cross at the end's x and the start's y, which is also the corner where the path
    // below turns.
    CPenSelector grid(mono ? kBlack : x_axis.GetGridColour(), 1, dc, x_axis.GetGridStyle());
    dc.MoveTo(plot.left, ends.start.y);
    dc.LineTo(plot.right, ends.start.y);
    dc.MoveTo(ends.end.x, plot.top);
    dc.LineTo(ends.end.x, plot.bottom);
  }
  {
    CPenSelector path(mono ? kBlack : colour_, 1, dc, pen_style_);
    dc.MoveTo(ends.start);
    // The path runs level from the start to the end's x, then straight up or down to the end; its
    // two legs show the duration and the difference.
    dc.LineTo(ends.end.x, ends.start.y);
    dc.LineTo(ends.end);
  }
  DrawArrowHeads(dc, ends);
  // Mode 0 selects the text box; any other value selects the labels along the path.
  if (display_mode_ == 0) {
    DrawReadOut(dc, ends);
  } else {
    DrawAlongPath(dc, ends);
  }
}

void CXGraphItemMeasurement::DrawArrowHeads(CDCEx& dc, const Ends& ends) const {
  const COLORREF colour = dc.IsLowColour() ? kBlack : colour_;
  CPenSelector pen(colour, 1, dc);
  CBrushSelector fill(colour, dc);
  const CPoint a = ends.start;
  // Away from the path: the path leaves the start towards the end's x.
  const LONG back = a.x < ends.end.x ? kArrowSize : -kArrowSize;
  // The tip sits on the start point and the base lies along the level leg. With the start at (100,
  // 50) and the end at x = 160 the corners are (100, 50), (107, 47) and (107, 53).
  dc.Polygon({a, {a.x + back, a.y - kArrowHalf}, {a.x + back, a.y + kArrowHalf}});
  const CPoint b = ends.end;
  // Down when the path runs down to the end, else up.
  const LONG rise = ends.start.y < b.y ? -kArrowSize : kArrowSize;
  // The tip sits on the end point. For a start at y = 50 and an end at y = 90, rise is -7, so the
  // base lies at y = 83 and the head points down. Equal heights give a head pointing up.
  dc.Polygon({b, {b.x - kArrowHalf, b.y + rise}, {b.x + kArrowHalf, b.y + rise}});
}

void CXGraphItemMeasurement::DrawReadOut(CDCEx& dc, const Ends& ends) {
  CString text;
  for (const CString& line : ReadOutLines()) {
    if (!text.IsEmpty()) text += "\r\n";
    text += line;
  }
  // The font must be selected before the text is measured, or the box would not fit what is drawn
  // later.
  CFontSelector font(CQuickFont("Courier New", font_height_, FW_LIGHT), dc);
  CRect box;
  // DT_CALCRECT only sizes the box and draws nothing.
  dc.DrawText(text, box, DT_CALCRECT | DT_LEFT);
  box.InflateRect(2, 2);
  box.OffsetRect(2, -2);
  box.OffsetRect(0, 20);
  // For a text of 120 by 90 the steps give (-2, -2, 122, 92), (0, -4, 124, 90) and (0, 16, 124,
  // 110). The last shift then puts the box's left edge on the end's x and its top 16 pixels below
  // the start's y.
  box.OffsetRect(ends.end.x, ends.start.y);
  rect_ = box;
  {
    CPenSelector pen(dc.IsLowColour() ? kBlack : colour_, 1, dc);
    dc.MoveTo(ends.end.x, ends.start.y);
    // The box's left edge equals the end's x, so this is a vertical line from the path's corner
    // down along the box.
    dc.LineTo(box.left, box.bottom);
  }
  dc.SetTextColour(kBlack);
  CRect inner = box;
  // Takes back the earlier inflation, so the text gets exactly the size that was measured.
  inner.DeflateRect(2, 2);
  dc.DrawText(text, inner, DT_LEFT);
}

void CXGraphItemMeasurement::DrawAlongPath(CDCEx& dc, const Ends& ends) {
  const CXGraphDataSerie& curve = graph_->GetCurve(start_.curve);
  const CXGraphAxis& x_axis = graph_->GetXAxis(curve.GetXAxis());
  const CXGraphAxis& y_axis = graph_->GetYAxis(curve.GetYAxis());
  CFontSelector font(CQuickFont("Arial", font_height_, FW_BOLD), dc);
  dc.SetTextColour(dc.IsLowColour() ? kBlack : colour_);
  const CPoint a = ends.start;
  const CPoint b = ends.end;
  CString across = x_axis.FormatLabel(std::fabs(ends.x1 - ends.x0));
  across.Trim();
  const CSize across_size = dc.GetTextExtent(across);
  // The label is dropped unless the level leg is strictly longer than the text.
  if (across_size.cx < std::abs(b.x - a.x)) {
    // Places the text on the side of the level leg where the upright leg runs: above it when the
    // end is higher on the screen, otherwise below. Pixel y grows downwards.
    const LONG top = b.y < a.y ? a.y - across_size.cy : a.y;
    dc.TextOut((a.x + b.x) / 2 - across_size.cx / 2, top, across);
  }
  CString rise = y_axis.FormatLabel(std::fabs(ends.y1 - ends.y0));
  rise.Trim();
  rise += " ";
  rise += y_axis.GetTitle();
  // Removes the joining space again when the axis has no title.
  rise.TrimRight();
  const CSize rise_size = dc.GetTextExtent(rise);
  if (rise_size.cy < std::abs(b.y - a.y)) {
    // Keeps the text between the two points: right of the upright leg when the path ran left, left
    // of it otherwise.
    const LONG x = b.x < a.x ? b.x + 3 : b.x - rise_size.cx;
    dc.TextOut(x, (a.y + b.y) / 2 - rise_size.cy / 2, rise);
  }
}

bool CXGraphItemMeasurement::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The order of these fourteen values is the stored format; the reading list below must keep
    // the same order.
    for (LONG value : {flags_, reserved_[0], reserved_[1], rect_.left, rect_.top, rect_.right, rect_.bottom,
                       static_cast<LONG>(colour_), static_cast<LONG>(pen_style_), static_cast<LONG>(font_height_),
                       static_cast<LONG>(start_.curve), static_cast<LONG>(start_.point), static_cast<LONG>(end_.curve),
                       static_cast<LONG>(end_.point)})
      ar.WriteInt(value);
    return ar.Ok();
  }
  // ReadInt fills a LONG, so fields of another type are read into locals and converted afterwards.
  LONG colour = 0, pen_style = 0, font_height = 0;
  LONG ends[4] = {0, 0, 0, 0};
  for (LONG* value : {&flags_, &reserved_[0], &reserved_[1], &rect_.left, &rect_.top, &rect_.right, &rect_.bottom,
                      &colour, &pen_style, &font_height, &ends[0], &ends[1], &ends[2], &ends[3]})
    ar.ReadInt(*value);
  // One check covers the whole read; colour, pen style, font height and both ends keep their
  // former values when it fails.
  if (!ar.Ok()) return false;
  colour_ = static_cast<COLORREF>(colour);
  pen_style_ = pen_style;
  font_height_ = font_height;
  start_ = {ends[0], ends[1]};
  end_ = {ends[2], ends[3]};
  return true;
}

}  // namespace kelo::chart
