// The stage changes of a cycle with their times (1/100 s since the start),
// for the time spent in each stage.
#pragma once

#include <vector>

#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"

namespace kelo::parsers {

class CStageMarker : public kelo::corelib::CManagedObject {
 public:
  explicit CStageMarker(ULONG code) : code_(code) {}
  ULONG GetCode() const { return code_; }
  ULONGLONG GetTime() const { return time_; }
  void SetTime(ULONGLONG time) { time_ = time; }

 private:
  ULONG code_;
  ULONGLONG time_ = 0;
};

class CStageMarkers : public kelo::corelib::CManagedObject {
 public:
  // Null when the last marker already has the code.
  CStageMarker* Add(ULONG code);
  ULONGLONG GetTotal(ULONG code) const;
  size_t GetCount() const { return markers_.size(); }

 private:
  std::vector<kelo::corelib::CManagedObjectPtr<CStageMarker>> markers_;
};

}  // namespace kelo::parsers
