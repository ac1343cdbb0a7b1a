// CAxisX: keeps the range of the chart's x axis as the curve sources give
// it: CAxisXTime from the first to the last sample time, CAxisXTick from 0
// to the number of sample steps. Update tells whether the range changed,
// so that the caller applies it to the axis only then.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "platform/atl/coledatetime.h"
#include "platform/base/wintypes.h"

namespace kelo::chart {

class CXGraphDataEngineStorage;

class CAxisX : public kelo::corelib::CManagedObject {
 public:
  static constexpr DWORD kChanged = 1;

  CAxisX();

  // The string id of the axis's label format ("%H:%M:%S" 101, "%.0f" 102).
  virtual UINT GetFormatId() const = 0;
  virtual bool IsTime() const = 0;
  virtual COleDateTime GetStart(const CXGraphDataEngineStorage& engine) const = 0;
  virtual COleDateTime GetEnd(const CXGraphDataEngineStorage& engine) const = 0;
  // The candidate ends replace the kept ones when they are valid and
  // differ (setting kChanged); the caller clears kChanged before. A range
  // with an end that is not valid is never reported as changed.
  virtual void Update(const CXGraphDataEngineStorage& engine);
  virtual bool IsValid(const COleDateTime& time) const { return time.GetStatus() == COleDateTime::valid; }

  const COleDateTime& Start() const { return start_; }
  const COleDateTime& End() const { return end_; }
  DWORD Flags() const { return flags_; }
  void ClearChanged() { flags_ &= ~kChanged; }
  bool IsChanged() const { return (flags_ & kChanged) != 0; }

 private:
  COleDateTime start_;
  COleDateTime end_;
  DWORD flags_ = 0;
};

}  // namespace kelo::chart
