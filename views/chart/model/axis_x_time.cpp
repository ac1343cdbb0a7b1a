/*
 * Reads both ends from the channel map at each call; without points both are a valid 0, which
 * Update accepts.
 */
#include "views/chart/model/axis_x_time.h"

#include "views/chart/model/xgraph_data_engine.h"

namespace kelo::chart {

COleDateTime CAxisXTime::GetStart(const CXGraphDataEngineStorage& engine) const {
  return engine.GetChannelMap().FirstTime();
}

COleDateTime CAxisXTime::GetEnd(const CXGraphDataEngineStorage& engine) const {
  return engine.GetChannelMap().LastTime();
}

}  // namespace kelo::chart
