// CXGraphPoint: one point of a curve, X then Y.
#pragma once

namespace kelo::chart {

struct CXGraphPoint {
  double x = 0.0;
  double y = 0.0;
};

}  // namespace kelo::chart
