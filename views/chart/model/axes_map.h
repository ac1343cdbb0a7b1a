// CAxesMap: which y axis serves which kind of measured value. The key is
// two 16-bit numbers (for a sensor its range value and its unit), the
// first in the high half.
#pragma once

#include <map>

#include "platform/base/wintypes.h"

namespace kelo::chart {

class CAxesMap {
 public:
  virtual ~CAxesMap() = default;

  static DWORD KeyOf(DWORD first, DWORD second) { return (first & 0xFFFF) << 16 | (second & 0xFFFF); }

  // The y-axis index, or -1.
  int Find(DWORD first, DWORD second) const;
  void Add(DWORD first, DWORD second, int index) { axes_[KeyOf(first, second)] = index; }
  int Count() const { return static_cast<int>(axes_.size()); }

 private:
  std::map<DWORD, int> axes_;
};

}  // namespace kelo::chart
