/*
 * Keeps the last valid range and compares each new candidate pair, supplied by the derived class,
 * against it.
 */
#include "views/chart/model/axis_x.h"

#include "views/chart/model/xgraph_data_engine.h"

namespace kelo::chart {

CAxisX::CAxisX() {
  // Null ends make the first valid candidate count as a change, even one of 0.
  start_.SetStatus(COleDateTime::null);
  end_.SetStatus(COleDateTime::null);
}

void CAxisX::Update(const CXGraphDataEngineStorage& engine) {
  COleDateTime start = GetStart(engine);
  COleDateTime end = GetEnd(engine);
  if (IsValid(start) && (!IsValid(start_) || start.m_dt != start_.m_dt)) {
    start_ = start;
    flags_ |= kChanged;
  }
  if (IsValid(end) && (!IsValid(end_) || end.m_dt != end_.m_dt)) {
    end_ = end;
    flags_ |= kChanged;
  }
  if (!IsValid(start_) || !IsValid(end_)) flags_ &= ~kChanged;
}

}  // namespace kelo::chart
