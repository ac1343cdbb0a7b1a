/*
 * Draws a selection frame: an optional hatched border, then eight black handles over it. The
 * rectangle is normalised in a copy, so the stored one may be inverted and stays as it is.
 */
#include "views/chart/model/rect_tracker.h"


namespace kelo::chart {

void CRectTracker::Draw(CDCEx& dc) const {
  CRect frame = rect;
  frame.NormalizeRect();
  LONG border = (style & kResizeOutside) ? kHandleSize - 1 : 0;
  CRect outer = frame;
  outer.InflateRect(border, border);
  if (style & kHatchedBorder) {
    const CBrush hatch{CBrush::kHatched, kBlack, HS_BDIAGONAL};
    // The top and bottom bands take the corners and the side bands only the height between, so no
    // part is hatched twice; with a border of 0 all four are empty.
    dc.FillRect(CRect{outer.left, outer.top, outer.right, frame.top}, hatch);
    dc.FillRect(CRect{outer.left, frame.bottom, outer.right, outer.bottom}, hatch);
    dc.FillRect(CRect{outer.left, frame.top, frame.left, frame.bottom}, hatch);
    dc.FillRect(CRect{frame.right, frame.top, outer.right, frame.bottom}, hatch);
  }
  // Handles at the corners and the middles of the sides.
  LONG xs[3] = {outer.left, (outer.left + outer.right - kHandleSize) / 2, outer.right - kHandleSize};
  LONG ys[3] = {outer.top, (outer.top + outer.bottom - kHandleSize) / 2, outer.bottom - kHandleSize};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (row == 1 && column == 1) continue;
      dc.FillSolidRect(xs[column], ys[row], kHandleSize, kHandleSize, kBlack);
    }
  }
}

}  // namespace kelo::chart
