/*
 * A pair that was never added gives -1, which keeps the map unchanged by lookups.
 */
#include "views/chart/model/axes_map.h"

namespace kelo::chart {

int CAxesMap::Find(DWORD first, DWORD second) const {
  auto found = axes_.find({first, second});
  return found == axes_.end() ? -1 : found->second;
}

}  // namespace kelo::chart
