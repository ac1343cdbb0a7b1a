// CBackColorSelector: sets a context's background colour for the length of
// a scope and puts the previous one back.
#pragma once

#include "views/chart/model/dc_ex.h"

namespace kelo::chart {

class CBackColorSelector {
 public:
  CBackColorSelector(COLORREF colour, CDCEx& dc) : dc_(dc), previous_(dc.Canvas().GetBackColour()) {
    dc.SetBackColour(colour);
  }
  ~CBackColorSelector() { dc_.SetBackColour(previous_); }
  CBackColorSelector(const CBackColorSelector&) = delete;
  CBackColorSelector& operator=(const CBackColorSelector&) = delete;

 private:
  CDCEx& dc_;
  COLORREF previous_;
};

}  // namespace kelo::chart
