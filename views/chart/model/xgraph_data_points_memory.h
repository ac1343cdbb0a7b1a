// CXGraphDataPointsMemory: the points of a curve held in memory, as every
// derived curve (moving averages, trends) and every curve read back from
// settings without a record has them.
#pragma once

#include <memory>
#include <vector>

#include "views/chart/model/xgraph_data_points.h"

namespace kelo::chart {

class CXGraphDataPointsMemory : public CXGraphDataPoints {
 public:
  static const CRuntimeClass kRuntimeClass;
  // The most points a settings archive may bring.
  static constexpr LONG kMaxStoredPoints = 1 << 28;

  CXGraphDataPointsMemory() = default;
  // `count` points (0, 0), to be written by the caller.
  explicit CXGraphDataPointsMemory(int count);

  static std::unique_ptr<CSerializable> Create() { return std::make_unique<CXGraphDataPointsMemory>(); }
  const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
  // The count, then X and Y of every point.
  bool Serialize(CArchive& ar) override;

  CXGraphPoint* GetPoint(int index) override;
  int GetCount() override { return static_cast<int>(points_.size()); }
  const CXGraphPoint* PointsInMemory(int first, int count) override;

  std::vector<CXGraphPoint>& Points() { return points_; }

 private:
  std::vector<CXGraphPoint> points_;
};

}  // namespace kelo::chart
