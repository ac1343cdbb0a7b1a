/*
 * Stands in for a source without points: whatever the index, the caller gets one member point, set
 * back to (0, 0) first.
 */
#include "views/chart/model/xgraph_data_points.h"

#include "views/chart/model/archive.h"

namespace kelo::chart {

const CRuntimeClass CXGraphDataPoints::kRuntimeClass = {"CXGraphDataPoints", 1};

bool CXGraphDataPoints::Serialize(CArchive& ar) { return ar.Ok(); }

CXGraphPoint* CXGraphDataPoints::GetPoint(int) { return ZeroPoint(); }

CXGraphPoint* CXGraphDataPoints::ZeroPoint() {
  zero_ = CXGraphPoint();
  return &zero_;
}

}  // namespace kelo::chart
