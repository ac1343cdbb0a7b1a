// CRectTracker: the frame with which the user moves and sizes a label or a
// notation: a hatched border and eight handles around the rectangle.
#pragma once

#include "views/chart/model/dc_ex.h"

namespace kelo::chart {

class CRectTracker {
 public:
  static constexpr UINT kHatchedBorder = 0x08;
  static constexpr UINT kResizeOutside = 0x40;
  static constexpr LONG kHandleSize = 7;

  CRect rect;
  UINT style = 0;

  // Border and handles, outside the rectangle with kResizeOutside.
  void Draw(CDCEx& dc) const;
};

}  // namespace kelo::chart
