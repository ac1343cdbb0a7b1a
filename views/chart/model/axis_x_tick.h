// CAxisXTick: the x-axis range of a sample-number chart, from 0 to the
// number of sample steps.
#pragma once

#include "views/chart/model/axis_x.h"

namespace kelo::chart {

class CAxisXTick : public CAxisX {
 public:
  static constexpr UINT kFormatId = 102;

  UINT GetFormatId() const override { return kFormatId; }
  bool IsTime() const override { return false; }
  // 0.
  COleDateTime GetStart(const CXGraphDataEngineStorage& engine) const override;
  // Last time minus first time, truncated; 1 when that is 0.
  COleDateTime GetEnd(const CXGraphDataEngineStorage& engine) const override;
};

}  // namespace kelo::chart
