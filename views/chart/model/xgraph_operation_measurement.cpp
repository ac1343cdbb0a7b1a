/*
 * Runs one measurement from button press to release, moving its ends onto the nearest curve
 * points. ButtonDown creates the item and sets its start, MouseMove updates its end and lets it be
 * drawn, and ButtonUp hands it to the graph. Without a running item the later steps do nothing.
 */
#include "views/chart/model/xgraph_operation_measurement.h"

#include <cstdlib>

#include "views/chart/model/xgraph.h"

namespace kelo::chart {

// The running item is cloned because each operation owns its own; the graph pointer is shared.
CXGraphOperationMeasurement::CXGraphOperationMeasurement(const CXGraphOperationMeasurement& other)
    : graph_(other.graph_),
      flags_(other.flags_),
      current_(other.current_ ? std::make_unique<CXGraphItemMeasurement>(*other.current_) : nullptr) {}

bool CXGraphOperationMeasurement::ButtonDown(CPoint point) {
  flags_ |= kButtonHeld;
  // The item has to exist before SnapPoint, which writes the start into it. A press replaces an
  // item still running, and one that finds no point discards the new item.
  current_ = std::make_unique<CXGraphItemMeasurement>(graph_);
  if (SnapPoint(point, false, false)) return true;
  current_.reset();
  return false;
}

bool CXGraphOperationMeasurement::MouseMove(CPoint point, bool keep_to_start_curve) {
  if (!current_) return true;
  // A failed snap leaves the previous end in place.
  if (!SnapPoint(point, true, keep_to_start_curve)) return false;
  flags_ |= kDrawCurrent | kDragged;
  return true;
}

bool CXGraphOperationMeasurement::ButtonUp(CPoint point, bool keep_to_start_curve) {
  flags_ &= ~kButtonHeld;
  if (!current_) return true;
  if (!SnapPoint(point, true, keep_to_start_curve)) return false;
  // Ownership passes to the graph and current_ becomes null, so later moves and keys have no
  // effect until the next press.
  graph_->AddMeasurementItem(std::move(current_));
  flags_ &= ~kDrawCurrent;
  return true;
}

void CXGraphOperationMeasurement::OnKey(UINT key) {
  if (!current_) return;
  if (key == VK_UP) current_->GrowFont();
  if (key == VK_DOWN) current_->ShrinkFont();
}

void CXGraphOperationMeasurement::Draw(CDCEx& dc) {
  if (current_ && (flags_ & kDrawCurrent)) current_->Draw(dc);
}

bool CXGraphOperationMeasurement::SnapPoint(CPoint point, bool end, bool keep_to_start_curve) {
  if (!current_ || !graph_ || graph_->GetCurveCount() == 0) return false;
  int first = 0;
  int last = graph_->GetCurveCount() - 1;
  const int start_curve = current_->GetStart().curve;
  // Narrows the search to one curve: with a start on curve 2 the loop runs from 2 to 2.
  if (end && keep_to_start_curve && start_curve >= 0 && start_curve <= last) first = last = start_curve;
  int best = -1;
  int best_point = -1;
  LONG best_distance = 0;
  for (int i = first; i <= last; ++i) {
    const CXGraphDataSerie& curve = graph_->GetCurve(i);
    if (!curve.IsVisible() || curve.GetXAxis() >= graph_->GetXAxisCount() ||
        curve.GetYAxis() >= graph_->GetYAxisCount()) {
      continue;
    }
    const CXGraphAxis& x_axis = graph_->GetXAxis(curve.GetXAxis());
    // The mouse's x alone picks the candidate point on each curve; the y then decides between
    // curves.
    const int index = x_axis.FindPointIndex(x_axis.ValueFromPixel(point.x), i);
    if (index < 0) continue;
    const CXGraphPoint& nearest = *graph_->GetCurve(i).GetPoint(index);
    if (nearest.IsGap()) continue;  // nothing to measure at a time without a value
    const LONG y = graph_->GetYAxis(curve.GetYAxis()).PixelOf(nearest.y);
    const LONG distance = std::labs(point.y - y);
    // Distances are compared in pixels, so curves on different scales can compete. With the mouse
    // at y = 100 and candidates at 112, 95 and 105 the distances are 12, 5 and 5, and the second
    // curve wins because a tie keeps the earlier one.
    if (best < 0 || distance < best_distance) {
      best = i;
      best_point = index;
      best_distance = distance;
    }
  }
  if (best < 0) return false;
  if (end) {
    current_->SetEnd({best, best_point});
  } else {
    current_->SetStart({best, best_point});
  }
  return true;
}

}  // namespace kelo::chart
