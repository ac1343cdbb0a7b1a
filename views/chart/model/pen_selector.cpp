/*
 * Reads the canvas's pen before replacing it, and the destructor sets that one back.
 */
#include "views/chart/model/pen_selector.h"

namespace kelo::chart {

CPenSelector::CPenSelector(COLORREF colour, int width, CDCEx& dc, int style)
    : dc_(dc), previous_(dc.Canvas().GetPen()) {
  int device_width = width;
  // At a factor of 6.25 a width of 1 becomes 6.
  if (dc.IsScaledOutput() && style == PS_SOLID) device_width = static_cast<int>(static_cast<float>(width) * dc.GetXFactor());
  selected_ = CPen{style, device_width, colour};
  dc.Canvas().SetPen(selected_);
}

CPenSelector::~CPenSelector() { dc_.Canvas().SetPen(previous_); }

}  // namespace kelo::chart
