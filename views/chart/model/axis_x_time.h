// CAxisXTime: the x-axis range of a time chart, from the earliest to the
// latest sample time of the curve sources.
#pragma once

#include "views/chart/model/axis_x.h"

namespace kelo::chart {

class CAxisXTime : public CAxisX {
 public:
  static constexpr UINT kFormatId = 101;

  UINT GetFormatId() const override { return kFormatId; }
  bool IsTime() const override { return true; }
  COleDateTime GetStart(const CXGraphDataEngineStorage& engine) const override;
  COleDateTime GetEnd(const CXGraphDataEngineStorage& engine) const override;
};

}  // namespace kelo::chart
