// CBackModeSelector: sets a context's background mode (TRANSPARENT or
// OPAQUE) for the length of a scope and puts the previous one back.
#pragma once

#include "views/chart/model/dc_ex.h"

namespace kelo::chart {

class CBackModeSelector {
 public:
  CBackModeSelector(int mode, CDCEx& dc) : dc_(dc), previous_(dc.Canvas().GetBackMode()) { dc.SetBackMode(mode); }
  ~CBackModeSelector() { dc_.SetBackMode(previous_); }
  CBackModeSelector(const CBackModeSelector&) = delete;
  CBackModeSelector& operator=(const CBackModeSelector&) = delete;

 private:
  CDCEx& dc_;
  int previous_;
};

}  // namespace kelo::chart
