/*
 * Labels one point of a curve with a text box and a line leading to it. The constructor copies the
 * point's values and builds the text once; drawing works from these copies and looks up only the
 * axes anew. The box is placed at the first drawing and afterwards moves with the point's pixel,
 * which anchor_ remembers from the last placement.
 */
#include "views/chart/model/xgraph_data_notation.h"

#include <algorithm>

#include "views/chart/model/archive.h"
#include "views/chart/model/brush_selector.h"
#include "views/chart/model/font_selector.h"
#include "views/chart/model/pen_selector.h"
#include "views/chart/model/quick_font.h"
#include "views/chart/model/xgraph.h"

namespace kelo::chart {
namespace {

// Appends the part, trimmed, after the separator; an empty part changes
// nothing, and no separator leads an empty text.
void Join(CString& text, CString part, const char* separator) {
  part.Trim();
  if (part.IsEmpty()) return;
  text.TrimRight();
  if (!text.IsEmpty()) text += separator;
  text += part;
}

}  // namespace

const CRuntimeClass CXGraphDataNotation::kRuntimeClass = {"CXGraphDataNotation", 1};

CXGraphDataNotation::CXGraphDataNotation() { SetDefaults(); }

// The point index must name an existing point of the curve, because the result of GetPoint is
// dereferenced at once.
CXGraphDataNotation::CXGraphDataNotation(int curve_index, int point_index, CXGraphDataSerie& curve,
                                         const CXGraphAxis& x_axis, const CXGraphAxis& y_axis, CXGraph* graph)
    : CXGraphObjectBase(graph), curve_index_(curve_index), point_index_(point_index) {
  SetDefaults();
  const CXGraphPoint point = *curve.GetPoint(point_index);
  x_ = point.x;
  y_ = point.y;
  text_ = BuildText(point_index, x_axis.FormatLabel(x_), x_axis.GetTitle(), y_axis.FormatLabel(y_), y_axis.GetTitle());
}

void CXGraphDataNotation::SetDefaults() {
  font_ = CQuickFont::Describe("Arial", 12, FW_NORMAL);
  colour_ = kWhite;
  movable_ = true;
  sizable_ = true;
  editable_ = false;
}

// Point index 4 with "12", "s", "3.5" and "V" gives "[5]: 12 s, 3.5 V". Blank parts drop out
// together with their separators.
CString CXGraphDataNotation::BuildText(int point_index, const CString& x_label, const CString& x_caption,
                                       const CString& y_label, const CString& y_caption) {
  CString x = x_label;
  Join(x, x_caption, " ");
  CString y = y_label;
  Join(y, y_caption, " ");
  Join(x, y, ", ");
  CString text;
  text.Format("[%d]", point_index + 1);
  Join(text, x, ": ");
  return text;
}

void CXGraphDataNotation::DrawContent(CDCEx& dc) {
  if (!graph_) return;
  CPoint point;
  // The stored indexes are checked at each drawing, since the graph's curves and axes may have
  // changed since they were set.
  if (curve_index_ >= 0 && curve_index_ < graph_->GetCurveCount()) {
    const CXGraphDataSerie& curve = graph_->GetCurve(curve_index_);
    if (curve.GetXAxis() < graph_->GetXAxisCount() && curve.GetYAxis() < graph_->GetYAxisCount()) {
      point = {graph_->GetXAxis(curve.GetXAxis()).PixelOf(x_), graph_->GetYAxis(curve.GetYAxis()).PixelOf(y_)};
    }
  }
  CFontSelector font(font_, dc);
  // An empty rectangle means not placed yet. Text measured as 40 by 12 for a point at (100, 200)
  // gives a box from (100, 176) to (144, 192), just above the point.
  if (rect_.IsRectEmpty()) {
    CRect box;
    dc.DrawText(text_, box, DT_CALCRECT | DT_CENTER);
    box.InflateRect(2, 2);
    box.OffsetRect(2, -2);
    box.OffsetRect(0, -20);
    box.OffsetRect(point.x, point.y);
    rect_ = box;
    anchor_ = point;
  } else if (point != anchor_) {
    // Shifting by the point's own movement keeps the box's size and its distance from the point.
    rect_.OffsetRect(point.x - anchor_.x, point.y - anchor_.y);
    anchor_ = point;
  }
  const bool mono = dc.IsLowColour();
  dc.FillSolidRect(CRect{point.x - 1, point.y - 1, point.x + 2, point.y + 2}, kBlack);
  {
    CPenSelector pen(kBlack, 1, dc);
    dc.MoveTo(point);
    // Drawn before the box, so that the box's fill lies over the line where they meet.
    dc.LineTo(rect_.left, rect_.bottom);
    CBrushSelector fill(mono ? kWhite : colour_, dc);
    dc.RoundRect(rect_);
  }
  dc.SetTextColour(kBlack);
  dc.SetBackMode(TRANSPARENT);
  CRect inner = rect_;
  inner.DeflateRect(2, 2);
  dc.DrawText(text_, inner, DT_CENTER);
}

// Reading must follow the order of writing, with the base fields first. The anchor is kept as
// well, because DrawContent measures the next shift from it.
bool CXGraphDataNotation::Serialize(CArchive& ar) {
  SerializeBase(ar);
  if (ar.IsStoring()) {
    ar.WriteDouble(x_);
    ar.WriteDouble(y_);
    ar.WriteInt(curve_index_);
    ar.WriteInt(point_index_);
    ar.WriteString(text_);
    ar.WriteInt(anchor_.x);
    ar.WriteInt(anchor_.y);
    return ar.Ok();
  }
  LONG curve = 0;
  LONG point = 0;
  ar.ReadDouble(x_);
  ar.ReadDouble(y_);
  ar.ReadInt(curve);
  ar.ReadInt(point);
  ar.ReadString(text_);
  ar.ReadInt(anchor_.x);
  ar.ReadInt(anchor_.y);
  // On a failed read the two indexes keep their old values; the other fields are read in place.
  if (!ar.Ok()) return false;
  curve_index_ = curve;
  point_index_ = point;
  return true;
}

}  // namespace kelo::chart
