/*
 * Remembers the canvas's font before replacing it, so nested selectors must end in reverse order.
 */
#include "views/chart/model/font_selector.h"

namespace kelo::chart {

CFontSelector::CFontSelector(const LOGFONT& font, CDCEx& dc, bool scale)
    : dc_(dc), previous_(dc.Canvas().GetFont()), selected_(font) {
  if (scale && dc.IsScaledOutput()) {
    // At a factor of 6.25 a height of 13 becomes 75.
    selected_.lfHeight = static_cast<LONG>(static_cast<float>(font.lfHeight - 1) * dc.GetYFactor());
    selected_.lfWidth = static_cast<LONG>(static_cast<float>(font.lfWidth) * dc.GetXFactor());
  }
  dc.Canvas().SetFont(selected_);
}

CFontSelector::~CFontSelector() { dc_.Canvas().SetFont(previous_); }

}  // namespace kelo::chart
