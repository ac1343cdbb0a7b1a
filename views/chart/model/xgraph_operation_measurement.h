// CXGraphOperationMeasurement: the running interval measurement. The
// graph hands it the mouse and the keys while it exists: a button press
// starts a new item at the curve point nearest to the pointer, moving
// drags the item's end along the curves, and the release hands the
// finished item to the graph's collection. Each end snaps to the visible
// curve whose point at the pointer's x lies vertically nearest; with the
// Ctrl key the end keeps to the start's curve.
//
// The operation belongs to its graph (not owned), which outlives it; it
// owns the item being measured until the graph takes it.
#pragma once

#include <memory>

#include "views/chart/model/xgraph_item_measurement.h"

namespace kelo::chart {

class CXGraphOperationMeasurement {
 public:
  static constexpr int kButtonHeld = 1;
  static constexpr int kDrawCurrent = 2;
  static constexpr int kDragged = 4;

  explicit CXGraphOperationMeasurement(CXGraph* graph) : graph_(graph) {}
  CXGraphOperationMeasurement(const CXGraphOperationMeasurement& other);
  CXGraphOperationMeasurement& operator=(const CXGraphOperationMeasurement&) = delete;

  // Each answers whether the point was taken; a measurement that does not
  // take a press or a drag ends.
  bool ButtonDown(CPoint point);
  bool MouseMove(CPoint point, bool keep_to_start_curve);
  bool ButtonUp(CPoint point, bool keep_to_start_curve);
  // Up and Down make the current item's read-out larger or smaller.
  void OnKey(UINT key);
  void Cancel() { flags_ &= ~kButtonHeld; }
  // The current item, while one is being measured and has been dragged.
  void Draw(CDCEx& dc);

  int GetFlags() const { return flags_; }
  bool IsTracking() const { return (flags_ & kButtonHeld) != 0; }
  const CXGraphItemMeasurement* GetCurrent() const { return current_.get(); }

 private:
  bool SnapPoint(CPoint point, bool end, bool keep_to_start_curve);

  CXGraph* graph_;
  int flags_ = 0;
  std::unique_ptr<CXGraphItemMeasurement> current_;
};

}  // namespace kelo::chart
