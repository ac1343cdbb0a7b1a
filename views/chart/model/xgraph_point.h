// CXGraphPoint: one point of a curve, X then Y. A Y that is no finite
// number (a sample without a value) makes the point a gap: no line leads
// to it or from it, and it counts for no range, average or trend.
#pragma once

#include <cmath>

namespace kelo::chart {

struct CXGraphPoint {
  double x = 0.0;
  double y = 0.0;

  bool IsGap() const { return !std::isfinite(y); }
};

}  // namespace kelo::chart
