// CAxesMap: which y axis serves which kind of measured value. The key is
// a pair of numbers (for a sensor its range value and its unit), each kept
// whole: two units that differ only above their low 16 bits get two axes.
#pragma once

#include <map>
#include <utility>

#include "platform/base/wintypes.h"

namespace kelo::chart {

class CAxesMap {
 public:
  virtual ~CAxesMap() = default;

  // The y-axis index, or -1.
  int Find(DWORD first, DWORD second) const;
  void Add(DWORD first, DWORD second, int index) { axes_[{first, second}] = index; }
  int Count() const { return static_cast<int>(axes_.size()); }

 private:
  std::map<std::pair<DWORD, DWORD>, int> axes_;
};

}  // namespace kelo::chart
