/*
 * Swaps the canvas's brush on construction and back on destruction; nested selectors must end in
 * reverse order.
 */
#include "views/chart/model/brush_selector.h"

namespace kelo::chart {

// The old brush is copied before SetBrush, since GetBrush returns a reference into the state being
// overwritten.
CBrushSelector::CBrushSelector(const CBrush& brush, CDCEx& dc) : dc_(dc), previous_(dc.Canvas().GetBrush()) {
  dc.Canvas().SetBrush(brush);
}

CBrushSelector::CBrushSelector(COLORREF colour, CDCEx& dc) : CBrushSelector(CBrush{CBrush::kSolid, colour, 0}, dc) {}

CBrushSelector::CBrushSelector(COLORREF colour, int hatch_style, CDCEx& dc)
    : CBrushSelector(CBrush{CBrush::kHatched, colour, hatch_style}, dc) {}

CBrushSelector::CBrushSelector(CDCEx& dc) : CBrushSelector(CBrush{CBrush::kNull, kBlack, 0}, dc) {}

CBrushSelector::~CBrushSelector() { dc_.Canvas().SetBrush(previous_); }

}  // namespace kelo::chart
