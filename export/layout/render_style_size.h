// CRenderStyleSize: the space a box asks for, a value and a unit per
// direction. The units say how a table (and a bitmap content) reads the
// value; the second pair is carried and released but read by nothing.
#pragma once

#include "export/layout/render_style.h"

namespace kelo::layout {

// 0: none. In a table it counts as kUnitAuto; a bitmap takes the extent
// from the other extent (keeping proportions) or from its own pixels.
inline constexpr ULONG kUnitNone = 0;
// The value in layout units.
inline constexpr ULONG kUnitFixed = 1;
// Fit the content: nothing beyond the measured minimum. Every unit not
// named here behaves alike.
inline constexpr ULONG kUnitFit = 4;
// A percentage of the space given to the table (columns: its width, rows:
// its height); for a bitmap, of its own pixel extent.
inline constexpr ULONG kUnitPercent = 8;
// An equal share of what the table has left after all other columns (rows).
inline constexpr ULONG kUnitAuto = 16;
// Bitmaps only: the value times the extent of the text "X" in the box's font.
inline constexpr ULONG kUnitLetters = 32;

// A size value as whole layout units: cut toward zero, and held inside the
// 32-bit range (a value that is no number counts 0).
LONG TruncateToUnits(double value);

class CRenderStyleSize : public CRenderStyle {
 public:
  CRenderStyleSize() = default;
  CRenderStyleSize(double width, ULONG width_unit, double height, ULONG height_unit) {
    SetWidth(width, width_unit);
    SetHeight(height, height_unit);
  }

  void SetWidth(double value, ULONG unit) {
    width_ = value;
    width_unit_ = unit;
  }
  void SetHeight(double value, ULONG unit) {
    height_ = value;
    height_unit_ = unit;
  }
  double GetWidth() const { return width_; }
  double GetHeight() const { return height_; }
  ULONG GetWidthUnit() const { return width_unit_; }
  ULONG GetHeightUnit() const { return height_unit_; }

 private:
  double width_ = 0.0;
  double height_ = 0.0;
  ULONG width_unit_ = kUnitNone;
  ULONG height_unit_ = kUnitNone;
};

}  // namespace kelo::layout
