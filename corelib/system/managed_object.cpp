#include "corelib/system/managed_object.h"

ULONG CManagedObject::AddRef() { return ref_count_.fetch_add(1, std::memory_order_relaxed); }

// The decrement that reaches 0 must see every write the other holders made
// before they let go (acquire), and its own writes must be visible to the
// destructor (release); the compare-exchange keeps a count of 0 at 0.
ULONG CManagedObject::Release() {
  ULONG before = ref_count_.load(std::memory_order_relaxed);
  do {
    if (before == 0) return 0;
  } while (!ref_count_.compare_exchange_weak(before, before - 1, std::memory_order_acq_rel,
                                             std::memory_order_relaxed));
  if (before == 1) delete this;
  return before;
}
