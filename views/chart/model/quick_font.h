// CQuickFont: a font made in one call. The chart's fonts are descriptions
// (LOGFONT); the canvas realises them when they are selected.
#pragma once

#include "views/chart/model/gdi_types.h"

namespace kelo::chart {

class CQuickFont {
 public:
  // Width, escapement and orientation 0, not italic, not struck out,
  // default character set, output and clipping precision, antialiased
  // quality, default pitch and family.
  CQuickFont(const char* face, LONG height, LONG weight, bool underline = false);
  explicit CQuickFont(const LOGFONT& description) : font_(description) {}

  const LOGFONT& Get() const { return font_; }
  operator const LOGFONT&() const { return font_; }

  // The fonts of axes and labels: as above, but with character clipping
  // precision and never underlined.
  static LOGFONT Describe(const char* face, LONG height, LONG weight);

 private:
  LOGFONT font_;
};

}  // namespace kelo::chart
