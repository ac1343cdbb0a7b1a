/*
 * Paints a text box with an optional line to a curve, and stores and edits its text. Both
 * constructors share one set of defaults, which change some values of the object base. Draw
 * replaces the base's version and works from back to front: connector, fill, frame, text. Between
 * BeginEdit and either EndEdit only the text is left out.
 */
#include "views/chart/model/xgraph_label.h"

#include "views/chart/model/archive.h"
#include "views/chart/model/brush_selector.h"
#include "views/chart/model/font_selector.h"
#include "views/chart/model/pen_selector.h"
#include "views/chart/model/quick_font.h"
#include "views/chart/model/xgraph.h"

namespace kelo::chart {

const CRuntimeClass CXGraphLabel::kRuntimeClass = {"CXGraphLabel", 1};

CXGraphLabel::CXGraphLabel() { SetDefaults(); }

CXGraphLabel::CXGraphLabel(CXGraph* graph) : CXGraphObjectBase(graph) { SetDefaults(); }

// The base starts white and neither movable nor sizable; a label overrides all three.
void CXGraphLabel::SetDefaults() {
  text_ = " ";
  font_ = CQuickFont::Describe("Arial", 14, FW_NORMAL);
  colour_ = kWindowColour;
  movable_ = true;
  sizable_ = true;
}

void CXGraphLabel::AutoSize(CDCEx& dc) {
  CFontSelector font(font_, dc);
  const CSize extent = dc.GetTextExtent(text_);
  // The top left corner stays put and only the right and bottom edges move: with left at 10, a
  // width of 40 and a text 65 wide, right becomes 75.
  if (rect_.Width() < extent.cx) rect_.right = rect_.left + extent.cx;
  if (rect_.Height() < extent.cy) rect_.bottom = rect_.top + extent.cy;
}

// The tracker is hidden so that it does not show during the edit; a refused call changes nothing.
bool CXGraphLabel::BeginEdit() {
  if (!editable_) return false;
  tracker_shown_ = false;
  editing_ = true;
  if (graph_) graph_->Invalidate();
  return true;
}

// Stores the text and redraws; the overload without a text just leaves the editing state and keeps
// the old text.
void CXGraphLabel::EndEdit(const CString& text) {
  text_ = text;
  editing_ = false;
  if (graph_) graph_->Invalidate();
}

void CXGraphLabel::Draw(CDCEx& dc) {
  if (!visible_) return;
  const bool mono = dc.IsLowColour();
  const COLORREF background = mono ? kWhite : colour_;
  CFontSelector font(font_, dc);
  // The curve is held by index, so it is checked at each drawing; an index outside the graph's
  // curves merely omits the connector.
  if (graph_ && curve_ >= 0 && curve_ < graph_->GetCurveCount()) {
    CXGraphDataSerie& curve = graph_->GetCurve(curve_);
    // The middle is taken by index, not by time: 101 points give index 50.
    const CXGraphPoint middle = *curve.GetPoint(curve.GetCount() / 2);
    const bool has_axes = curve.GetXAxis() < graph_->GetXAxisCount() && curve.GetYAxis() < graph_->GetYAxisCount();
    if (has_axes) {
      CPenSelector pen(kBlack, 1, dc);
      dc.MoveTo(graph_->GetXAxis(curve.GetXAxis()).PixelOf(middle.x), graph_->GetYAxis(curve.GetYAxis()).PixelOf(middle.y));
      // The line runs to the label's centre and is drawn before the fill, so an opaque label
      // covers the part inside its rectangle.
      dc.LineTo(rect_.CenterPoint());
    }
  }
  if (!transparent_) dc.FillSolidRect(rect_, background);
  if (border_) {
    CPenSelector pen(kBlack, 1, dc);
    CBrushSelector no_fill(dc);
    dc.Rectangle(rect_);
  }
  if (editing_) return;
  dc.SetTextColour(mono ? kBlack : text_colour_);
  dc.SetBackColour(background);
  dc.SetBackMode(TRANSPARENT);
  CRect inner = rect_;
  // One pixel on each side keeps the text off the frame line.
  inner.DeflateRect(1, 1);
  dc.DrawText(text_, inner, static_cast<UINT>(alignment_));
}

bool CXGraphLabel::Serialize(CArchive& ar) {
  // The base fields come first in the archive, both when storing and when loading, so this call
  // must stay ahead of the label's own fields.
  SerializeBase(ar);
  if (ar.IsStoring()) {
    ar.WriteString(text_);
    ar.WriteFont(font_);
    ar.WriteInt(static_cast<LONG>(text_colour_));
    ar.WriteBool(border_);
    ar.WriteBool(transparent_);
    ar.WriteInt(alignment_);
    ar.WriteInt(curve_);
    return ar.Ok();
  }
  LONG colour = 0;
  LONG alignment = 0;
  LONG curve = 0;
  ar.ReadString(text_);
  ar.ReadFont(font_);
  ar.ReadInt(colour);
  ar.ReadBool(border_);
  ar.ReadBool(transparent_);
  ar.ReadInt(alignment);
  ar.ReadInt(curve);
  // Text, font, border and transparency are read straight into the label; the three converted
  // fields change only after a good read.
  if (!ar.Ok()) return false;
  text_colour_ = static_cast<COLORREF>(colour);
  alignment_ = alignment;
  curve_ = curve;
  return true;
}

}  // namespace kelo::chart
