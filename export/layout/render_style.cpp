#include "export/layout/render_style.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "export/layout/render_style_size.h"

namespace kelo::layout {

LONG CRenderStyleEdges::GetHorizontal() const { return std::abs(left_) + std::abs(right_); }

LONG CRenderStyleEdges::GetVertical() const { return std::abs(top_) + std::abs(bottom_); }

LONG TruncateToUnits(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLowest = std::numeric_limits<LONG>::min();
  constexpr double kHighest = std::numeric_limits<LONG>::max();
  if (value <= kLowest) return std::numeric_limits<LONG>::min();
  if (value >= kHighest) return std::numeric_limits<LONG>::max();
  return static_cast<LONG>(value);
}

}  // namespace kelo::layout
