// CFontSelector: selects a font into a context for the length of a scope
// and puts the previous one back at its end.
#pragma once

#include "views/chart/model/dc_ex.h"

namespace kelo::chart {

class CFontSelector {
 public:
  // With scale on a scaled output the font is made (height - 1) times the
  // y factor high and its width times the x factor wide (both truncated),
  // so that text keeps its place in a layout made at screen size.
  CFontSelector(const LOGFONT& font, CDCEx& dc, bool scale = true);
  ~CFontSelector();
  CFontSelector(const CFontSelector&) = delete;
  CFontSelector& operator=(const CFontSelector&) = delete;

  const LOGFONT& Selected() const { return selected_; }

 private:
  CDCEx& dc_;
  LOGFONT previous_;
  LOGFONT selected_;
};

}  // namespace kelo::chart
