// The stage changes of a cycle with their times (1/100 s since the start),
// for the time spent in each stage.
#pragma once

#include <vector>

#include "platform/base/wintypes.h"
#include "corelib/system/managed_object.h"

class CStageMarker : public CManagedObject {
 public:
  explicit CStageMarker(ULONG code) : m_code(code) {}
  ULONG GetCode() const { return m_code; }
  ULONGLONG GetTime() const { return m_time; }
  void SetTime(ULONGLONG time) { m_time = time; }

 private:
  ULONG m_code;
  ULONGLONG m_time = 0;
};

class CStageMarkers : public CManagedObject {
 public:
  // Null when the last marker already has the code.
  CStageMarker* Add(ULONG code);
  ULONGLONG GetTotal(ULONG code) const;
  size_t GetCount() const { return m_markers.size(); }

 private:
  std::vector<CManagedObjectPtr<CStageMarker>> m_markers;
};
