// CPenSelector: selects a pen into a context for the length of a scope and
// puts the previous one back at its end.
#pragma once

#include "views/chart/model/dc_ex.h"

namespace kelo::chart {

class CPenSelector {
 public:
  // A solid pen on a scaled output is width times the x factor wide
  // (truncated); other styles keep the plain width, as a device draws
  // them one unit wide anyway.
  CPenSelector(COLORREF colour, int width, CDCEx& dc, int style = PS_SOLID);
  ~CPenSelector();
  CPenSelector(const CPenSelector&) = delete;
  CPenSelector& operator=(const CPenSelector&) = delete;

  const CPen& Selected() const { return selected_; }

 private:
  CDCEx& dc_;
  CPen previous_;
  CPen selected_;
};

}  // namespace kelo::chart
