/*
 * Holds a chart's curves, axes, objects and measurement items, and lays out and paints them.
 * Curves name their axes by index, and a new curve or axis is made by using the index just past
 * the last one. Drawing works from the outside in: the legend takes its strip, the y axes take the
 * sides and the x axes the bottom, and what remains is the plot. Layout therefore has to finish
 * before an axis or curve is painted.
 */
#include "views/chart/model/xgraph.h"

#include <algorithm>

#include "views/chart/model/brush_selector.h"
#include "views/chart/model/font_selector.h"
#include "views/chart/model/marker_painter.h"
#include "views/chart/model/pen_selector.h"
#include "views/chart/model/quick_font.h"
#include "views/chart/model/xgraph_data_engine.h"

namespace kelo::chart {

namespace {

// Marks a y axis whose label side is still open; the first layout replaces it with left or right.
constexpr int kAlternateSide = CXGraphAxis::kLabelsUnplaced;
constexpr LONG kLegendFontHeight = 13;
constexpr LONG kLegendFontWeight = 400;

}  // namespace

// A COLORREF holds blue, green and red from the high byte down, so 0x0000FF is red. The thirteenth
// curve starts again with the first colour.
const COLORREF CXGraph::kCurveColours[12] = {0x000080, 0x0000FF, 0x008080, 0x00FFFF, 0x008000, 0x00FF00,
                                             0x808000, 0xFFFF00, 0x800000, 0xFF0000, 0x800080, 0xFF00FF};

// The hidden cursor label is object 0 for the chart's whole life. Removing objects and resetting
// both rely on it being there and leave it in place.
CXGraph::CXGraph() {
  auto cursor_label = std::make_unique<CXGraphLabel>(this);
  cursor_label->SetRect(kCursorLabelRect);
  cursor_label->SetVisible(false);
  objects_.push_back(std::move(cursor_label));
}

CXGraphLabel* CXGraph::AddLabel(const CRect& rectangle, const CString& text) {
  auto label = std::make_unique<CXGraphLabel>(this);
  label->SetRect(rectangle);
  label->SetText(text);
  return static_cast<CXGraphLabel*>(AddObject(std::move(label)));
}

// The chart becomes the owner. The returned pointer stays good when more objects are added, since
// the list moves its pointers and not the objects, but it ends with the object's removal.
CXGraphObjectBase* CXGraph::AddObject(std::unique_ptr<CXGraphObjectBase> object) {
  if (!object) return nullptr;
  object->SetGraph(this);
  objects_.push_back(std::move(object));
  Invalidate();
  return objects_.back().get();
}

bool CXGraph::RemoveObject(int index) {
  // Index 0 is refused as well as those out of range, because the cursor label sits there.
  if (index <= 0 || index >= GetObjectCount()) return false;
  objects_.erase(objects_.begin() + index);
  Invalidate();
  return true;
}

void CXGraph::RemoveObjects() {
  objects_.resize(1);
  Invalidate();
}

void CXGraph::AddMeasurementItem(std::unique_ptr<CXGraphItemMeasurement> item) {
  if (!item) return;
  item->SetGraph(this);
  items_.push_back(std::move(item));
  Invalidate();
}

void CXGraph::ClearMeasurementItems() {
  items_.clear();
  Invalidate();
}

// Null ends the current measurement. Whether there was one must be noted before the move
// overwrites it, so that replacing null by null doesn't ask for a repaint. A new measurement also
// ends the mouse mode in force.
void CXGraph::SetMeasurement(std::unique_ptr<CXGraphOperationMeasurement> measurement) {
  const bool changed = measurement_ || measurement;
  measurement_ = std::move(measurement);
  if (changed) Invalidate();
  if (measurement_) mode_ = kModeNone;
}

// An index equal to the count appends: with two curves, 2 adds a third and 3 returns null. The
// checks come before the first change, so a refused call leaves the chart as it was. The result
// points into the curve list, so don't keep it across the removal of a curve.
CXGraphDataSerie* CXGraph::SetCurveData(CXGraphDataPoints* source, int curve, int x_axis, int y_axis,
                                        BYTE group_value, bool autoscale) {
  if (!source || curve < 0 || curve > GetCurveCount()) return nullptr;
  if (x_axis < 0 || x_axis > GetXAxisCount() || y_axis < 0 || y_axis > GetYAxisCount()) return nullptr;
  if (curve == GetCurveCount()) {
    CXGraphDataSerie added(this);
    // The size is read before the curve is added, so it equals the new curve's index and picks its
    // colour.
    added.SetColour(kCurveColours[curves_.size() % 12]);
    added.SetOwnIndex(curve);
    curves_.push_back(added);
  }
  // Missing axes must be added before the fit below looks them up by index.
  if (x_axis == GetXAxisCount()) AddXAxis();
  if (y_axis == GetYAxisCount()) AddYAxis();
  CXGraphDataSerie& serie = GetCurve(curve);
  serie.SetSource(source);
  serie.SetXAxis(x_axis);
  serie.SetYAxis(y_axis);
  serie.SetGroupValue(group_value);
  if (autoscale) FitAxes(serie);
  Invalidate();
  return &serie;
}

int CXGraph::AddXAxis() {
  x_axes_.emplace_back(this, CXGraphAxis::kX);
  return GetXAxisCount() - 1;
}

int CXGraph::AddYAxis() {
  y_axes_.emplace_back(this, CXGraphAxis::kY);
  return GetYAxisCount() - 1;
}

bool CXGraph::RemoveXAxis(int index) {
  if (index < 0 || index >= GetXAxisCount()) return false;
  x_axes_.erase(x_axes_.begin() + index);
  return true;
}

bool CXGraph::RemoveYAxis(int index) {
  if (index < 0 || index >= GetYAxisCount()) return false;
  y_axes_.erase(y_axes_.begin() + index);
  return true;
}

bool CXGraph::RemoveCurve(int index) {
  if (index < 0 || index >= GetCurveCount()) return false;
  curves_.erase(curves_.begin() + index);
  if (selected_curve_ >= GetCurveCount()) selected_curve_ = -1;
  return true;
}

void CXGraph::Reset() {
  x_axes_.clear();
  y_axes_.clear();
  curves_.clear();
  legend_rows_.clear();
  selected_curve_ = -1;
  objects_.resize(1);
  measurement_.reset();
}

// Compares addresses, not contents. The index counts within the axis's own list, so the first x
// axis and the first y axis both give 0; -1 means the axis isn't in this chart.
int CXGraph::IndexOfAxis(const CXGraphAxis* axis) const {
  for (std::size_t i = 0; i < x_axes_.size(); ++i) {
    if (&x_axes_[i] == axis) return static_cast<int>(i);
  }
  for (std::size_t i = 0; i < y_axes_.size(); ++i) {
    if (&y_axes_[i] == axis) return static_cast<int>(i);
  }
  return -1;
}

// Sets both ranges from this curve alone; other curves on the same axes aren't considered. The
// points (1, 2), (2, 4.5) and (3, -1) pass on x 1 to 3 and y -1 to 4.5. An empty curve has no
// range, so the axes stay as they are.
void CXGraph::FitAxes(CXGraphDataSerie& curve) {
  if (curve.GetCount() == 0) return;
  CXGraphDataSerie::Statistics range = curve.GetStatistics(0, curve.GetCount() - 1);
  GetXAxis(curve.GetXAxis()).SetRange(range.min_x, range.max_x);
  GetYAxis(curve.GetYAxis()).SetRange(range.min_y, range.max_y);
}

void CXGraph::Draw(CDCEx& dc, const CRect& bounds) {
  const bool mono = dc.IsLowColour();
  dc.SaveState();
  dc.FillSolidRect(bounds, mono ? kWhite : window_colour_);
  CRect inner{bounds.left + margins_.left, bounds.top + margins_.top, bounds.right - margins_.right,
              bounds.bottom - margins_.bottom};
  // The legend goes first because it cuts its strip off the inner rectangle, and the frame colour
  // must fill just the rest.
  if (legend_shown_) DrawLegend(dc, inner);
  dc.FillSolidRect(inner, mono ? kWhite : frame_colour_);

  LONG left = inner.left;
  LONG right = inner.right;
  // The y axes come before the x axes, which need the final left edge for their position.
  LayoutYAxes(dc, inner, &left, &right);
  LONG bottom = inner.bottom;
  LayoutXAxes(dc, inner, left, &bottom);
  plot_ = CRect{left + 1, inner.top, right, bottom};
  dc.FillSolidRect(plot_, mono ? kWhite : plot_colour_);

  for (CXGraphAxis& axis : y_axes_) {
    // During layout the axes were given the whole inner rectangle. The real plot is known only
    // now, and they must have it before they draw.
    axis.SetPlotRect(plot_);
    axis.Draw(dc);
  }
  for (CXGraphAxis& axis : x_axes_) {
    axis.SetPlotRect(plot_);
    axis.Draw(dc);
  }

  // This second saved state confines the clip to the plot's contents. Two restores at the end
  // match the two saves, the inner one first.
  dc.SaveState();
  if (!dc.IsNoClip()) dc.IntersectClip(plot_);
  // What is painted later covers what came before: curves with their markers, measurement items,
  // objects, the running measurement and last the interaction.
  for (CXGraphDataSerie& curve : curves_) {
    if (!curve.IsVisible()) continue;
    curve.Draw(dc);
    if (curve.IsShowMarkers()) curve.DrawMarkers(dc);
  }
  for (const auto& item : items_) {
    if (item->IsVisible()) item->Draw(dc);
  }
  for (const auto& object : objects_) object->Draw(dc);
  if (measurement_) measurement_->Draw(dc);
  DrawInteraction(dc);
  dc.RestoreState();
  dc.RestoreState();
}

void CXGraph::DrawInto(CCanvas& canvas, const CRect& device_bounds, bool monochrome) {
  CDCEx dc(canvas);
  dc.Prepare();
  dc.SetScaledOutput(true);
  dc.SetLowColour(monochrome || dc.IsLowColour());
  const float factor = dc.GetXFactor();
  // Turns device units into the units that Draw works in: at a factor of 2, a width of 1280
  // becomes 640. The one factor serves both directions, and fractions are cut off.
  CRect bounds{static_cast<LONG>(device_bounds.left / factor), static_cast<LONG>(device_bounds.top / factor),
               static_cast<LONG>(device_bounds.right / factor), static_cast<LONG>(device_bounds.bottom / factor)};
  Draw(dc, bounds);
}

// Moves the two edges inwards by each visible axis's width plus the gap: with a left edge of 5, a
// width of 40 and a gap of 5, the axis stands at 50 and the next one starts from there. A hidden
// axis takes no room but still gets a position.
void CXGraph::LayoutYAxes(CDCEx& dc, const CRect& inner, LONG* left, LONG* right) {
  bool next_alternate_left = true;
  for (CXGraphAxis& axis : y_axes_) {
    // Open sides are dealt out in turn, so three such axes go left, right, left. The choice is
    // stored in the axis, so the next drawing keeps it.
    if (axis.GetLabelSide() == kAlternateSide) {
      axis.SetLabelSide(next_alternate_left ? CXGraphAxis::kLabelsLeft : CXGraphAxis::kLabelsRight);
      next_alternate_left = !next_alternate_left;
    }
    axis.SetPlotRect(inner);
    const LONG width = axis.MeasureWidth(dc);
    if (axis.GetLabelSide() == CXGraphAxis::kLabelsRight) {
      if (axis.IsVisible()) *right -= width + axis_gap_;
      axis.SetPosition(*right, inner.bottom);
    } else {
      if (axis.IsVisible()) *left += width + axis_gap_;
      axis.SetPosition(*left, inner.bottom);
    }
  }
}

void CXGraph::LayoutXAxes(CDCEx& dc, const CRect& inner, LONG left, LONG* bottom) {
  for (CXGraphAxis& axis : x_axes_) {
    axis.SetPlotRect(inner);
    if (axis.IsVisible()) *bottom -= axis.MeasureHeight(dc) + axis_gap_;
  }
  // A second pass is needed because the x axes share one bottom edge, known only after the heights
  // of all visible ones have been taken off.
  for (CXGraphAxis& axis : x_axes_) axis.SetPosition(left, *bottom);
}

// Draws the box and narrows the inner rectangle by the room it takes. For names 50 wide on the
// right, the box is 66 wide and 10 from the edge, and 86 is taken off, which leaves 10 between box
// and chart.
void CXGraph::DrawLegend(CDCEx& dc, CRect& inner) {
  const bool mono = dc.IsLowColour();
  CFontSelector font(CQuickFont("Arial", kLegendFontHeight, kLegendFontWeight).Get(), dc);
  LONG width = 0;
  LONG height = 0;
  std::vector<std::pair<int, CSize>> titles;
  for (int i = 0; i < GetCurveCount(); ++i) {
    if (!curves_[static_cast<std::size_t>(i)].IsVisible()) continue;
    CSize extent = dc.GetTextExtent(curves_[static_cast<std::size_t>(i)].GetName());
    width = std::max(width, extent.cx);
    height += extent.cy;
    // The curve's index is kept with its title, because hidden curves have no row and so row
    // numbers and curve numbers can differ.
    titles.emplace_back(i, extent);
  }
  CRect box;
  if (legend_side_ == kLegendLeft) {
    box = CRect{inner.left + 10, inner.top + 10, inner.left + 10 + width + 16, inner.top + height + 12};
    inner.left += width + 36;
  } else if (legend_side_ == kLegendRight) {
    box = CRect{inner.right - width - 26, inner.top + 10, inner.right - 10, inner.top + height + 12};
    inner.right -= width + 36;
  } else {
    return;
  }
  {
    CPenSelector pen(kBlack, 1, dc);
    CBrushSelector brush(kWhite, dc);
    dc.Rectangle(box);
  }
  // The box is 2 higher than the rows together, so taking 1 off each side leaves exactly their
  // height inside the border.
  box.DeflateRect(1, 1);
  legend_rows_.clear();
  LONG top = box.top;
  dc.SetBackMode(TRANSPARENT);
  dc.SetTextColour(kBlack);
  for (const auto& [index, extent] : titles) {
    const CXGraphDataSerie& curve = curves_[static_cast<std::size_t>(index)];
    CRect row{box.left, top, box.right, top + extent.cy};
    // Records where each curve's row lies, rebuilt from the current titles at each drawing of the
    // legend.
    legend_rows_.push_back({row, index});
    dc.TextOut(box.left + 12, top, curve.GetName());
    if (index == selected_curve_) dc.DrawFocusRect(row);
    const COLORREF colour = mono ? kBlack : curve.GetColour();
    // The sign is 8 wide, from 2 to 10 after the row's left edge, and so ends 2 before the name,
    // which starts at 12.
    CRect sign{box.left + 2, row.top + 1, box.left + 10, row.bottom - 2};
    if (curve.GetMarkerStyle() == CXGraphDataSerie::kMarkerSymbol) {
      CMarkerPainter::Draw(dc, curve.GetMarkerSymbol(), sign.left, sign.top, 8, colour);
    } else {
      dc.FillSolidRect(sign, colour);
    }
    top += extent.cy;
  }
}

}  // namespace kelo::chart
