// The mouse, wheel, key and command handling of CXGraph.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "views/chart/model/brush_selector.h"
#include "views/chart/model/font_selector.h"
#include "views/chart/model/quick_font.h"
#include "views/chart/model/pen_selector.h"
#include "views/chart/model/xgraph.h"
#include "views/chart/model/xgraph_data_notation.h"

namespace kelo::chart {
namespace {

// Marker lines take a click this far on either side.
constexpr LONG kMarkerBand = 10;
// Side of the square that a newly added label occupies, in the middle of the plot.
constexpr LONG kNewLabelSize = 100;
constexpr LONG kPointEditTextOffset = 10;

// The right and bottom edges are outside, so two rectangles that share an edge never both hold a
// point, and an empty one holds none.
bool Holds(const CRect& rectangle, CPoint point) {
  return point.x >= rectangle.left && point.x < rectangle.right && point.y >= rectangle.top &&
         point.y < rectangle.bottom;
}

// Lets a drag run in any direction: corners (50, 80) and (20, 10) give left 20, top 10, right 50,
// bottom 80.
CRect Normalised(CPoint a, CPoint b) {
  return CRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

template <class Each>
void CXGraph::ForEachAxis(Each each) {
  for (CXGraphAxis& axis : x_axes_) each(axis);
  for (CXGraphAxis& axis : y_axes_) each(axis);
}

void CXGraph::ResetAxes() {
  ForEachAxis([](CXGraphAxis& axis) { axis.ShowFullRange(); });
  Invalidate();
}

// Moves both ends by a tenth of the displayed span, inwards for direction 1 and outwards for -1:
// 0..100 becomes 10..90 or -10..110. Zooming in and then out does not return exactly, as the
// second tenth is taken from the smaller span.
void CXGraph::ZoomAllAxes(int direction) {
  ForEachAxis([direction](CXGraphAxis& axis) {
    axis.SetAutoScale(false);
    const double low = axis.GetDisplayMin();
    const double high = axis.GetDisplayMax();
    if (axis.IsLinear()) {
      const double tenth = (high - low) / 10.0 * direction;
      axis.SetRangeEx(low + tenth, high - tenth, 0.0);
    } else if (low > 0.0) {
      const double tenth = (std::log10(high) - std::log10(low)) / 10.0 * direction;
      axis.SetRangeEx(std::pow(10.0, std::log10(low) + tenth), std::pow(10.0, std::log10(high) - tenth), 0.0);
    }
  });
  Invalidate();
}

// Keeps the selected flag on exactly one curve, in step with selected_curve_. An index out of
// range changes nothing.
bool CXGraph::SelectCurve(int index) {
  if (index < 0 || index >= GetCurveCount()) return false;
  for (int i = 0; i < GetCurveCount(); ++i) curves_[static_cast<std::size_t>(i)].SetSelected(i == index);
  selected_curve_ = index;
  Invalidate();
  return true;
}

// Does nothing until a curve is selected; after the last curve it goes on with the first.
void CXGraph::NextCurve() {
  if (selected_curve_ < 0 || curves_.empty()) return;
  SelectCurve((selected_curve_ + 1) % GetCurveCount());
}

void CXGraph::PreviousCurve() {
  if (selected_curve_ < 0 || curves_.empty()) return;
  // Adding the count before subtracting keeps the remainder from going negative: from curve 0 of
  // 3, (0 + 3 - 1) % 3 = 2.
  SelectCurve((selected_curve_ + GetCurveCount() - 1) % GetCurveCount());
}

void CXGraph::StopAutoScale() {
  ForEachAxis([](CXGraphAxis& axis) { axis.SetAutoScale(false); });
}

// Returns false for a command it does not know, without a redraw, so the caller can handle it
// elsewhere. The mode set here decides what the later mouse and key events do.
bool CXGraph::OnCommand(UINT command) {
  CXGraphLabel& cursor_label = GetCursorLabel();
  switch (command) {
    case kCommandNoOperation:
      mode_ = kModeNone;
      cursor_label.SetVisible(false);
      break;
    case kCommandAddLabel: {
      const CPoint centre = plot_.CenterPoint();
      AddLabel(CRect{centre.x - kNewLabelSize / 2, centre.y - kNewLabelSize / 2, centre.x + kNewLabelSize / 2,
                     centre.y + kNewLabelSize / 2},
               "");
      break;
    }
    case kCommandZoomMode:
      StopAutoScale();
      mode_ = kModeZoom;
      cursor_label.SetVisible(false);
      // Clears the rectangle of an earlier drag, so that a click without a drag has nothing to
      // zoom to.
      zoom_rect_.SetRectEmpty();
      break;
    case kCommandFullRange:
      ResetAxes();
      cursor_label.SetVisible(false);
      break;
    case kCommandPanMode:
      StopAutoScale();
      mode_ = kModePan;
      cursor_label.SetVisible(false);
      break;
    case kCommandOpen:
      // A command carries no position, so the last recorded mouse position says what to open.
      HitTest(mouse_, false, true);
      break;
    case kCommandLinearTrend:
    case kCommandCubicTrend:
      if (selected_curve_ >= 0 && selected_curve_ < GetCurveCount()) {
        const CXGraphDataSerie& curve = curves_[static_cast<std::size_t>(selected_curve_)];
        if (command == kCommandLinearTrend) {
          AddTrendCurve(curve.TrendLinear(0), " linear trend");
        } else {
          AddTrendCurve(curve.TrendCubic(0), " cubic trend");
        }
      }
      break;
    case kCommandCursorMode:
      EnterCursorMode();
      break;
    case kCommandToParent:
      Notify(kCommandToParent, 0);
      break;
    case kCommandZoomBack:
      ForEachAxis([](CXGraphAxis& axis) { axis.UndoZoom(); });
      Notify(kMessageZoomed, 0);
      break;
    case kCommandPointEditMode:
      mode_ = kModePointEdit;
      break;
    case kCommandMeasure:
      SetMeasurement(std::make_unique<CXGraphOperationMeasurement>(this));
      break;
    default:
      return false;
  }
  Invalidate();
  return true;
}

// Expects selected_curve_ to be a valid index, which OnCommand checks. A null source, as the trend
// functions return on failure, adds nothing.
void CXGraph::AddTrendCurve(CXGraphDataPointsPtr source, const char* suffix) {
  if (!source) return;
  const CXGraphDataSerie& base = curves_[static_cast<std::size_t>(selected_curve_)];
  // Name and axes are copied out first, because base refers into curves_ and adding a curve may
  // move its elements.
  const CString name = base.GetName() + suffix;
  const int x_axis = base.GetXAxis();
  const int y_axis = base.GetYAxis();
  // The index one past the last curve makes the trend an additional curve, on the same axes as its
  // base.
  if (CXGraphDataSerie* trend = SetCurveData(source.Get(), GetCurveCount(), x_axis, y_axis, 0, false)) {
    trend->SetName(name);
  }
}

void CXGraph::EnterCursorMode() {
  StopAutoScale();
  current_cursor_curve_ = cursor_curve_;
  // A negative x means the cursor has no position yet: DrawInteraction draws no cross and the
  // arrow keys start from the mouse.
  cursor_ = CPoint{-1, -1};
  mode_ = kModeCursor;
  if (!(options_ & kOptionCursorReadout)) return;
  CXGraphLabel& label = GetCursorLabel();
  if (cursor_curve_ >= 0 && cursor_curve_ < GetCurveCount()) {
    CSize title;
    if (measuring_canvas_) {
      CDCEx dc(*measuring_canvas_);
      title = dc.GetTextExtent(curves_[static_cast<std::size_t>(cursor_curve_)].GetName());
    }
    // Room for the curve name with a line height to spare on each side of its width, and about
    // three lines high. A name of 60 by 15 pixels gives a label reaching from left + 1 to left +
    // 92.
    label.SetRect(CRect{plot_.left + 1, plot_.top + 1, plot_.left + title.cx + 2 * title.cy + 2, plot_.top + 3 * title.cy});
  } else {
    label.SetRect(CRect{plot_.left + 1, plot_.top, plot_.left + 150, plot_.top + 50});
  }
}

// Hit testing -----------------------------------------------------------------

bool CXGraph::HitTest(CPoint point, bool test_only, bool open) {
  if (!interactive_) return false;
  bool taken = false;
  if (HitTestAxes(point, test_only, open, &taken)) return true;
  if (HitTestObjects(point, test_only, open, &taken)) return true;
  // Cleared ahead of the curve test, which sets it again if a curve is hit.
  if (!test_only) selected_curve_ = -1;
  if (!taken && HitTestCurves(point, test_only, open, &taken)) return true;
  // A real click that was taken ends here. A test still has the legend to ask, and a click nobody
  // took goes on to the legend below.
  if (taken || test_only) return test_only ? HitTestLegend(point, true, false) : taken;
  return HitTestLegend(point, false, open);
}

bool CXGraph::HitTestAxes(CPoint point, bool test_only, bool open, bool* taken) {
  const int x_count = GetXAxisCount();
  for (int n = 0; n < GetYAxisCount() + x_count; ++n) {
    // The y axes first, then the x axes.
    const bool is_y = n < GetYAxisCount();
    const int index = is_y ? n : n - GetYAxisCount();
    CXGraphAxis& axis = is_y ? y_axes_[static_cast<std::size_t>(index)] : x_axes_[static_cast<std::size_t>(index)];
    // One number space for both kinds of axis: x axes come first, then y axes. With 2 x axes, the
    // first y axis has id 2.
    const int grab_id = is_y ? x_count + index : index;
    if (mode_ == kModeNone) {
      for (int m = 0; m < axis.GetMarkerCount(); ++m) {
        const LONG at = axis.PixelOf(axis.GetMarker(m).value);
        // Markers of a y axis are horizontal lines, so the distance to them is measured in y; for
        // an x axis it is measured in x.
        const LONG across = is_y ? point.y : point.x;
        const bool in_band = std::labs(across - at) <= kMarkerBand && Holds(plot_, point);
        if (!in_band) continue;
        // Hovering counts as a hit only while no button is down and no marker is held, so a drag
        // gets past this line to the code that moves the marker.
        if (test_only && grabbed_marker_ < 0 && !left_down_ && !right_down_) return true;
        if (left_down_ && grabbed_marker_ < 0 && axis.GetMarker(m).movable) {
          grabbed_axis_ = grab_id;
          grabbed_marker_ = m;
        }
      }
      // The grab lasts across mouse moves, so the marker keeps following even when the mouse
      // leaves its band. OnLeftButtonUp clears left_down_ before it tests, and that call ends the
      // grab here.
      if (grabbed_axis_ == grab_id && grabbed_marker_ >= 0 && grabbed_marker_ < axis.GetMarkerCount()) {
        if (left_down_) {
          axis.GetMarker(grabbed_marker_).value = axis.ValueFromPixel(is_y ? point.y : point.x);
          Invalidate();
          *taken = true;
          return false;
        }
        grabbed_axis_ = grabbed_marker_ = -1;
      }
    }
    const bool inside = Holds(axis.GetRect(), point);
    if (test_only) {
      if (inside) return true;
      continue;
    }
    if (mode_ == kModeNone && axis.IsSelected() && !inside && Holds(plot_, point)) {
      // An axis selected before: a click in the plot places a line on it.
      axis.AddMarker(axis.ValueFromPixel(is_y ? point.y : point.x), axis.GetColour(), PS_SOLID);
    }
    // Must come after the marker check above, which needs the selection from before this click. A
    // click in the plot thus places a line and deselects the axis.
    axis.SetSelected(inside);
    if (!inside) continue;
    *taken = true;
    if (open) {
      Notify(is_y ? kMessageYAxisOpened : kMessageXAxisOpened, index);
      // The arguments are x axis, y axis and curve; -1 marks the ones not meant.
      if (property_dialogs_ && parent_) parent_->OpenSettings(is_y ? -1 : index, is_y ? index : -1, -1);
    } else {
      Notify(is_y ? kMessageYAxisClicked : kMessageXAxisClicked, index);
    }
  }
  return false;
}

// A real click does not stop at the first hit: each visible object under the point is handled, so
// overlapping ones are all opened.
bool CXGraph::HitTestObjects(CPoint point, bool test_only, bool open, bool* taken) {
  for (int i = 0; i < GetObjectCount(); ++i) {
    CXGraphObjectBase& object = *objects_[static_cast<std::size_t>(i)];
    const bool hit = object.IsVisible() && Holds(object.GetRect(), point);
    if (test_only) {
      if (hit) return true;
      continue;
    }
    if (hit) {
      *taken = true;
      if (open && parent_) parent_->OpenObject(i, false);
    }
  }
  return false;
}

// A real click selects each visible curve it hits and deselects the other visible ones. Where
// several are hit, selected_curve_ ends up as the last of them.
bool CXGraph::HitTestCurves(CPoint point, bool test_only, bool open, bool* taken) {
  if (!test_only) {
    for (CXGraphDataSerie& curve : curves_) {
      if (curve.IsVisible()) curve.SetSelected(false);
    }
  }
  for (int i = 0; i < GetCurveCount(); ++i) {
    CXGraphDataSerie& curve = curves_[static_cast<std::size_t>(i)];
    if (!curve.IsVisible() || curve.HitTest(point) < 0) continue;
    if (test_only) return true;
    curve.SetSelected(true);
    Notify(open ? kMessageCurveOpened : kMessageCurveClicked, i);
    selected_curve_ = i;
    *taken = true;
    // The first point found stays grabbed until the button is released. Point edit mode repeats
    // this test on each mouse move, and without the check the drag would jump to other points on
    // its way.
    if (grabbed_point_ < 0 && curve.GetXAxis() < GetXAxisCount()) {
      const CXGraphAxis& x_axis = x_axes_[static_cast<std::size_t>(curve.GetXAxis())];
      grabbed_curve_ = i;
      grabbed_point_ = x_axis.FindPointIndex(x_axis.ValueFromPixel(point.x), i);
    }
    if (open && property_dialogs_ && parent_) parent_->OpenSettings(-1, -1, i);
  }
  return false;
}

// A real click sets the flag of each listed curve by whether its row holds the point, so a click
// beside the legend deselects them all. Rows whose curve index is no longer valid are skipped.
bool CXGraph::HitTestLegend(CPoint point, bool test_only, bool open) {
  for (const LegendRow& row : legend_rows_) {
    const bool holds = Holds(row.rectangle, point);
    if (test_only) {
      if (holds) return true;
      continue;
    }
    if (row.curve_index < GetCurveCount()) curves_[static_cast<std::size_t>(row.curve_index)].SetSelected(holds);
  }
  if (test_only) return false;
  for (const LegendRow& row : legend_rows_) {
    if (!Holds(row.rectangle, point)) continue;
    if (open && property_dialogs_) {
      selected_curve_ = row.curve_index;
      if (parent_) parent_->OpenSettings(-1, -1, row.curve_index);
    }
    return true;
  }
  // Opening at an empty place shows the settings with no axis or curve chosen.
  if (open && property_dialogs_) {
    Notify(kMessageNothingOpened, 0);
    if (parent_) parent_->OpenSettings(-1, -1, -1);
  }
  return false;
}

// Mouse ---------------------------------------------------------------------

void CXGraph::OnLeftButtonDown(CPoint point) {
  // A running measurement gets the mouse events first and the normal modes see none of them. It
  // ends as soon as it refuses a press.
  if (measurement_) {
    if (!measurement_->ButtonDown(point)) SetMeasurement(nullptr);
    return;
  }
  down_point_ = point;
  mouse_ = point;
  left_down_ = true;
  selected_object_ = -1;
  // Searched from the end, so the last of several overlapping objects is chosen. The choice
  // outlives the button release, for the right click and the Delete key.
  for (int i = GetObjectCount() - 1; i >= 0; --i) {
    if (Holds(objects_[static_cast<std::size_t>(i)]->GetRect(), point)) {
      selected_object_ = i;
      break;
    }
  }
}

void CXGraph::OnLeftButtonUp(CPoint point, bool control) {
  if (measurement_) {
    measurement_->ButtonUp(point, control);
    SetMeasurement(nullptr);
    return;
  }
  // Windows reports the second press of a double click as a double-click message, so the release
  // after it may come without a recorded press.
  if (!left_down_) return;
  pan_anchor_ = CPoint{};
  mouse_ = point;
  // Cleared before the hit test, which takes a released button as the end of a marker drag.
  left_down_ = false;
  switch (mode_) {
    case kModeCursor:
      // In cursor mode a click on an axis, object, curve or legend row acts on that; a click
      // elsewhere marks the value at the cursor.
      if (!HitTest(point, false, false)) PlaceNotationAtCursor();
      break;
    case kModeZoom:
      ApplyZoom();
      break;
    case kModeNone:
    case kModePointEdit:
      HitTest(point, false, false);
      break;
    default:
      break;
  }
  // Every grab ends with the button, whatever the mode, or the next drag would carry on with the
  // old marker or point.
  grabbed_axis_ = grabbed_marker_ = -1;
  grabbed_curve_ = grabbed_point_ = -1;
  point_edit_ = PointEdit{};
  Invalidate();
}

void CXGraph::OnLeftDoubleClick(CPoint point) {
  if (mode_ != kModeNone) return;
  HitTest(point, false, true);
}

void CXGraph::OnRightButtonDown(CPoint point) {
  right_down_ = true;
  mouse_ = point;
}

void CXGraph::OnRightButtonUp(CPoint point) {
  HitTest(point, false, false);
  right_down_ = false;
  pan_anchor_ = CPoint{};
  if (mode_ == kModeCursor) {
    cursor_ = CPoint{-1, -1};
    Invalidate();
  }
  // A right click on the object chosen by the last left press opens that object and sends no
  // right-click notification.
  if (selected_object_ >= 0 && selected_object_ < GetObjectCount() &&
      Holds(objects_[static_cast<std::size_t>(selected_object_)]->GetRect(), point)) {
    if (parent_) parent_->OpenObject(selected_object_, true);
    return;
  }
  Notify(kMessageRightClick, 0);
}

void CXGraph::OnMouseMove(CPoint point, bool left, bool right, bool control) {
  if (measurement_) {
    // Moves before the measurement starts tracking are ignored. Once it tracks, a move without the
    // left button means the release was missed, and the measurement is dropped.
    if (!measurement_->IsTracking()) return;
    if (!left || !measurement_->MouseMove(point, control)) {
      SetMeasurement(nullptr);
    } else {
      Invalidate();
    }
    return;
  }
  // Taken from the event each time, so a button released outside the window does not stay recorded
  // as pressed.
  left_down_ = left;
  right_down_ = right;
  mouse_ = point;
  if (mode_ == kModeCursor) {
    MoveCursor(point);
    Notify(kMessageCursorMoved, 0);
  }
  // Cursor mode needs plain moves for the cross, so there the right button pans.
  if (((left && mode_ == kModePan) || (right && mode_ == kModeCursor)) && Holds(plot_, point)) Pan(point);
  if (mode_ == kModeZoom && left) {
    zoom_rect_ = Normalised(down_point_, point).Intersect(plot_);
    Invalidate();
  }
  // With no mode active this is a mere test, enough to drag a marker without changing the
  // selection at each move. Point edit mode needs the real one, as that is what grabs a curve
  // point.
  if (left && (mode_ == kModeNone || mode_ == kModePointEdit)) HitTest(point, mode_ != kModePointEdit, false);
  if (left && mode_ == kModePointEdit && grabbed_curve_ >= 0 && grabbed_point_ >= 0) {
    CXGraphDataSerie& curve = curves_[static_cast<std::size_t>(grabbed_curve_)];
    if (curve.GetYAxis() < GetYAxisCount()) {
      CXGraphPoint& edited = *curve.GetPoint(grabbed_point_);
      // The first move of a drag records the value the point had before; later moves update only
      // point_edit_.y.
      if (point_edit_.curve != grabbed_curve_ || point_edit_.point != grabbed_point_) {
        point_edit_ = PointEdit{grabbed_curve_, grabbed_point_, edited.y, edited.y};
      }
      // Writes straight into the curve's own data, and only y changes; the point keeps its x.
      edited.y = y_axes_[static_cast<std::size_t>(curve.GetYAxis())].ValueFromPixel(point.y);
      point_edit_.y = edited.y;
      Notify(kMessagePointEdited, grabbed_curve_);
      Invalidate();
    }
  }
}

// Keeps the value under the mouse in place on linear axes. With 0..100 across 200 pixels, a drag
// 20 pixels to the right shifts the range by -10, to -10..90.
void CXGraph::Pan(CPoint point) {
  // The first move just sets the anchor, since there is no distance yet. CPoint{} stands for no
  // anchor, and releasing a button restores it.
  if (pan_anchor_ == CPoint{}) {
    pan_anchor_ = point;
    return;
  }
  for (CXGraphAxis& axis : y_axes_) {
    // Both values must be read before SetRangeEx, which changes what a pixel stands for.
    const double shift = axis.ValueFromPixel(pan_anchor_.y) - axis.ValueFromPixel(point.y);
    axis.SetAutoScale(false);
    axis.SetRangeEx(axis.GetDisplayMin() + shift, axis.GetDisplayMax() + shift, 0.0);
  }
  for (CXGraphAxis& axis : x_axes_) {
    const double shift = axis.ValueFromPixel(pan_anchor_.x) - axis.ValueFromPixel(point.x);
    axis.SetAutoScale(false);
    axis.SetRangeEx(axis.GetDisplayMin() + shift, axis.GetDisplayMax() + shift, 0.0);
  }
  // The next move measures from here; keeping the old anchor would apply the same distance again.
  pan_anchor_ = point;
  Invalidate();
}

void CXGraph::ApplyZoom() {
  // Too small a rectangle is taken as a click rather than a zoom.
  if (zoom_rect_.Width() < kMinZoomSize || zoom_rect_.Height() < kMinZoomSize) return;
  for (auto axis = y_axes_.rbegin(); axis != y_axes_.rend(); ++axis) axis->ZoomToRect(zoom_rect_, plot_);
  for (auto axis = x_axes_.rbegin(); axis != x_axes_.rend(); ++axis) axis->ZoomToRect(zoom_rect_, plot_);
  Notify(kMessageZoomed, 0);
  zoom_rect_.SetRectEmpty();
}

void CXGraph::OnMouseWheel(int delta, bool shift, bool control) {
  // Only the sign of delta counts, so a fast turn reported in one event still moves one step.
  // Shift wins over control if both are held.
  const int direction = delta > 0 ? 1 : -1;
  if (shift) {
    for (CXGraphAxis& axis : y_axes_) axis.Scroll(direction, true);
  } else if (control) {
    ZoomAllAxes(direction);
  } else {
    for (CXGraphAxis& axis : x_axes_) axis.Scroll(direction, true);
  }
  Invalidate();
}

void CXGraph::OnKeyUp(UINT key, bool control) {
  switch (key) {
    case VK_ESCAPE:
      SetMeasurement(nullptr);
      break;
    case VK_PRIOR:
      PreviousCurve();
      break;
    case VK_NEXT:
      NextCurve();
      break;
    case VK_HOME:
      ResetAxes();
      break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
      const bool horizontal = key == VK_LEFT || key == VK_RIGHT;
      const int step = key == VK_LEFT || key == VK_UP ? -1 : 1;
      // Arrow keys go to a running measurement first, then to the cursor, and otherwise scroll the
      // axes.
      if (measurement_) {
        measurement_->OnKey(key);
      } else if (mode_ == kModeCursor) {
        CPoint moved = cursor_.x < 0 ? mouse_ : cursor_;
        if (horizontal) {
          moved.x += step;
        } else {
          moved.y += step;
        }
        // Steps pass through the same snapping as mouse moves, so Up and Down are undone while the
        // cursor follows a curve that has a value there.
        MoveCursor(moved);
      } else {
        // Left shows higher x values, Up lower y values.
        for (CXGraphAxis& axis : horizontal ? x_axes_ : y_axes_) axis.Scroll(horizontal ? -step : step, true);
      }
      break;
    }
    case VK_ADD:
      ZoomAllAxes(1);
      break;
    case VK_SUBTRACT:
      ZoomAllAxes(-1);
      break;
    case VK_DELETE:
      if (selected_object_ > 0 && selected_object_ < GetObjectCount() &&
          objects_[static_cast<std::size_t>(selected_object_)]->IsEditable()) {
        RemoveObject(selected_object_);
        // After the removal the index would be stale or name another object.
        selected_object_ = -1;
      }
      break;
    default:
      return;
  }
  Invalidate();
}

// Cursor ----------------------------------------------------------------------

void CXGraph::MoveCursor(CPoint point) {
  CPoint at = point;
  // Leaves *y alone and returns false when the curve lacks an axis, a point or a value there.
  const auto nearest_y = [&](int index, LONG* y) {
    const CXGraphDataSerie& curve = curves_[static_cast<std::size_t>(index)];
    if (curve.GetXAxis() >= GetXAxisCount() || curve.GetYAxis() >= GetYAxisCount()) return false;
    const CXGraphAxis& x_axis = x_axes_[static_cast<std::size_t>(curve.GetXAxis())];
    const int found = x_axis.FindPointIndex(x_axis.ValueFromPixel(point.x), index);
    if (found < 0) return false;
    // A time without a value has no height to snap to.
    const CXGraphPoint& nearest = *curves_[static_cast<std::size_t>(index)].GetPoint(found);
    if (nearest.IsGap()) return false;
    *y = y_axes_[static_cast<std::size_t>(curve.GetYAxis())].PixelOf(nearest.y);
    return true;
  };
  if (cursor_curve_ >= 0 && cursor_curve_ < GetCurveCount()) {
    current_cursor_curve_ = cursor_curve_;
    // The result can be ignored: on failure at.y is still the height of the mouse.
    nearest_y(cursor_curve_, &at.y);
  } else if (snap_to_any_curve_) {
    current_cursor_curve_ = -1;
    // The first visible curve within the snap distance wins, even if a later one is closer.
    for (int i = 0; i < GetCurveCount(); ++i) {
      LONG y = 0;
      if (curves_[static_cast<std::size_t>(i)].IsVisible() && nearest_y(i, &y) && std::labs(y - point.y) <= snap_distance_) {
        current_cursor_curve_ = i;
        at.y = y;
        break;
      }
    }
  }
  cursor_ = at;
  if (options_ & kOptionCursorReadout) UpdateCursorReadout();
  Invalidate();
}

// Describes one curve if the cursor follows one, otherwise the value on each axis. Values are
// worked back from the cursor's pixels, so they are as fine as the screen resolution and not the
// exact stored ones.
void CXGraph::UpdateCursorReadout() {
  CXGraphLabel& label = GetCursorLabel();
  label.SetVisible(true);
  CString text;
  CString line;
  if (current_cursor_curve_ >= 0 && current_cursor_curve_ < GetCurveCount()) {
    CXGraphDataSerie& curve = curves_[static_cast<std::size_t>(current_cursor_curve_)];
    if (curve.GetXAxis() < GetXAxisCount() && curve.GetYAxis() < GetYAxisCount()) {
      const CXGraphAxis& x_axis = x_axes_[static_cast<std::size_t>(curve.GetXAxis())];
      const CXGraphAxis& y_axis = y_axes_[static_cast<std::size_t>(curve.GetYAxis())];
      const CString x = x_axis.FormatLabel(x_axis.ValueFromPixel(cursor_.x));
      const CString y = y_axis.FormatLabel(y_axis.ValueFromPixel(cursor_.y));
      if (x_axis.IsDateTime()) {
        text.Format(" %s: \r\n %s, %s %s ", curve.GetName().GetString(), x.GetString(), y.GetString(),
                    y_axis.GetTitle().GetString());
      } else {
        // Curves and axes are numbered from 1 in the text: index 0 shows as [01].
        text.Format(" %s[%02d]: \r\n %s, %s ", curve.GetName().GetString(), current_cursor_curve_ + 1, x.GetString(),
                    y.GetString());
      }
    }
  } else {
    for (int i = 0; i < GetXAxisCount(); ++i) {
      const CXGraphAxis& axis = x_axes_[static_cast<std::size_t>(i)];
      line.Format(" X[%02d]: %s %s ", i + 1, axis.FormatLabel(axis.ValueFromPixel(cursor_.x)).GetString(),
                  axis.GetTitle().GetString());
      text += text.IsEmpty() ? line : "\r\n" + line;
    }
    for (int i = 0; i < GetYAxisCount(); ++i) {
      const CXGraphAxis& axis = y_axes_[static_cast<std::size_t>(i)];
      line.Format(" Y[%02d]: %s %s ", i + 1, axis.FormatLabel(axis.ValueFromPixel(cursor_.y)).GetString(),
                  axis.GetTitle().GetString());
      text += text.IsEmpty() ? line : "\r\n" + line;
    }
  }
  label.SetText(text);
  if (measuring_canvas_) {
    CDCEx dc(*measuring_canvas_);
    // Sized after SetText, since the size depends on the new text.
    label.AutoSize(dc);
  }
}

void CXGraph::PlaceNotationAtCursor() {
  // With no curve under the cursor there is no point to attach a notation to.
  if (current_cursor_curve_ < 0 || current_cursor_curve_ >= GetCurveCount()) return;
  CXGraphDataSerie& curve = curves_[static_cast<std::size_t>(current_cursor_curve_)];
  if (curve.GetXAxis() >= GetXAxisCount() || curve.GetYAxis() >= GetYAxisCount()) return;
  const CXGraphAxis& x_axis = x_axes_[static_cast<std::size_t>(curve.GetXAxis())];
  const CPoint at = cursor_.x < 0 ? mouse_ : cursor_;
  const int point = x_axis.FindPointIndex(x_axis.ValueFromPixel(at.x), current_cursor_curve_);
  // A gap has no value to show, so it gets no notation.
  if (point < 0 || curve.GetPoint(point)->IsGap()) return;
  AddObject(std::make_unique<CXGraphDataNotation>(current_cursor_curve_, point, curve, x_axis,
                                                  y_axes_[static_cast<std::size_t>(curve.GetYAxis())], this));
}

void CXGraph::DrawInteraction(CDCEx& dc) {
  // Drawn only during the drag itself; the rectangle vanishes when the button is released.
  if (mode_ == kModeZoom && left_down_ && !zoom_rect_.IsRectEmpty()) {
    // Light blue combined with what lies under it, so the curves show
    // through.
    const int previous = dc.SetRasterOperation(R2_NOTXORPEN);
    {
      CPenSelector no_frame(kBlack, 1, dc, PS_NULL);
      CBrushSelector light_blue(RGB(150, 151, 255), dc);
      dc.Rectangle(zoom_rect_);
    }
    dc.SetRasterOperation(previous);
    dc.DrawFocusRect(zoom_rect_);
  }
  if (mode_ == kModePointEdit && IsEditingPoint()) {
    // The value the dragged point takes, beside the mouse.
    CFontSelector font(CQuickFont::Describe("Arial", 13, FW_NORMAL), dc);
    dc.SetTextColour(kBlack);
    dc.SetBackMode(TRANSPARENT);
    CString value;
    value.Format("%.2f", point_edit_.y);
    dc.TextOut(mouse_.x + kPointEditTextOffset, mouse_.y, value);
  }
  if (mode_ == kModeCursor && cursor_.x >= 0) {
    CPenSelector pen(kBlack, 1, dc);
    if (options_ & kOptionVerticalCursor) {
      dc.MoveTo(cursor_.x, plot_.top);
      dc.LineTo(cursor_.x, plot_.bottom);
    }
    if (options_ & kOptionHorizontalCursor) {
      dc.MoveTo(plot_.left, cursor_.y);
      dc.LineTo(plot_.right, cursor_.y);
    }
    // Arms of the diagonal cross reach half the snap distance each way: a distance of 10 draws
    // from -5 to +5 around the cursor.
    const LONG half = snap_distance_ / 2;
    dc.MoveTo(cursor_.x - half, cursor_.y - half);
    dc.LineTo(cursor_.x + half, cursor_.y + half);
    dc.MoveTo(cursor_.x - half, cursor_.y + half);
    dc.LineTo(cursor_.x + half, cursor_.y - half);
  }
}

}  // namespace kelo::chart
