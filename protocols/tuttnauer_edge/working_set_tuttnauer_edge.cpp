/*
 * Keeps a retry entry for each cycle whose file failed, under the cycle's key. NextDueCycle passes
 * over a pending cycle until its entry is due, OnFileFailed moves that time on, and OnFileRead
 * drops the entry.
 */
#include "protocols/tuttnauer_edge/working_set_tuttnauer_edge.h"

#include <algorithm>

namespace kelo::tuttnauer {

http::CId* CWorkingSetTuttnauerEdge::NextDueCycle(ULONGLONG now) const {
  return cycles_->FindPending([&](http::CId& cycle) {
    auto retry = retries_.find(cycle.Get(http::CId::kKeyIndex));
    return retry == retries_.end() || retry->second.due <= now;
  });
}

void CWorkingSetTuttnauerEdge::OnFileRead(http::CId& cycle) {
  retries_.erase(cycle.Get(http::CId::kKeyIndex));
  cycles_->MarkDone(&cycle);
}

ULONGLONG CWorkingSetTuttnauerEdge::OnFileFailed(http::CId& cycle, ULONGLONG now) {
  Retry& retry = retries_[cycle.Get(http::CId::kKeyIndex)];
  ++retry.failures;
  // Doubling from the first wait; the shift stops before it could overflow.
  const ULONG doublings = std::min<ULONG>(retry.failures - 1, 20);
  // The third failure in a row gives 1000 << 2 = 4000 ms; the tenth would give 512000 and is cut
  // to 300000.
  const ULONGLONG wait = std::min(kFirstWaitMs << doublings, kLongestWaitMs);
  retry.due = now + wait;
  return wait;
}

}  // namespace kelo::tuttnauer
