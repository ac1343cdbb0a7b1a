/*
 * Turns the channel map's extreme times into a range counted in steps.
 */
#include "views/chart/model/axis_x_tick.h"

#include <cmath>

#include "views/chart/model/xgraph_data_engine.h"

namespace kelo::chart {

COleDateTime CAxisXTick::GetStart(const CXGraphDataEngineStorage&) const { return COleDateTime(0.0); }

COleDateTime CAxisXTick::GetEnd(const CXGraphDataEngineStorage& engine) const {
  // Times 3 and 10 give 7; a lone sample gives 0, widened to 1.
  double steps = std::trunc(engine.GetChannelMap().LastTime().m_dt - engine.GetChannelMap().FirstTime().m_dt);
  return COleDateTime(steps == 0.0 ? 1.0 : steps);
}

}  // namespace kelo::chart
