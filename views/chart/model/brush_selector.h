// CBrushSelector: selects a solid, hatched or null brush into a context for
// the length of a scope and puts the previous one back at its end.
#pragma once

#include "views/chart/model/dc_ex.h"

namespace kelo::chart {

class CBrushSelector {
 public:
  CBrushSelector(COLORREF colour, CDCEx& dc);
  CBrushSelector(COLORREF colour, int hatch_style, CDCEx& dc);
  // No fill at all.
  explicit CBrushSelector(CDCEx& dc);
  ~CBrushSelector();
  CBrushSelector(const CBrushSelector&) = delete;
  CBrushSelector& operator=(const CBrushSelector&) = delete;

 private:
  CBrushSelector(const CBrush& brush, CDCEx& dc);

  CDCEx& dc_;
  CBrush previous_;
};

}  // namespace kelo::chart
