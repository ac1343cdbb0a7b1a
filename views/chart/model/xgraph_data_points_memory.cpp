/*
 * Keeps a curve's points in one contiguous vector, which serves single points, whole ranges by
 * pointer and the archive record; a change of the vector's size can leave pointers handed out
 * earlier dangling.
 */
#include "views/chart/model/xgraph_data_points_memory.h"

#include <algorithm>

#include "views/chart/model/archive.h"

namespace kelo::chart {

const CRuntimeClass CXGraphDataPointsMemory::kRuntimeClass = {"CXGraphDataPointsMemory", 1};

// A negative count gives an empty source instead of a huge size_t.
CXGraphDataPointsMemory::CXGraphDataPointsMemory(int count) : points_(static_cast<std::size_t>(std::max(count, 0))) {}

CXGraphPoint* CXGraphDataPointsMemory::GetPoint(int index) {
  if (index < 0 || index >= GetCount()) return ZeroPoint();
  return &points_[static_cast<std::size_t>(index)];
}

const CXGraphPoint* CXGraphDataPointsMemory::PointsInMemory(int first, int count) {
  // Written as a subtraction because first + count could overflow; with 10 points, first 8 and
  // count 3 fail as 3 > 2.
  if (first < 0 || count < 0 || count > GetCount() - first) return nullptr;
  return points_.data() + first;
}

bool CXGraphDataPointsMemory::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteInt(GetCount());
    for (const CXGraphPoint& point : points_) {
      ar.WriteDouble(point.x);
      ar.WriteDouble(point.y);
    }
    return ar.Ok();
  }
  points_.clear();
  LONG count = 0;
  if (!ar.ReadCount(count, kMaxStoredPoints)) return false;
  // Grown as the points arrive: a count the data does not hold fails at
  // the end of the data, not at the allocation.
  points_.reserve(static_cast<std::size_t>(std::min<LONG>(count, 1 << 16)));
  for (LONG i = 0; i < count; ++i) {
    CXGraphPoint point;
    // When the data ends early, the points read so far stay.
    if (!ar.ReadDouble(point.x) || !ar.ReadDouble(point.y)) return false;
    points_.push_back(point);
  }
  return true;
}

}  // namespace kelo::chart
