/*
 * Backs task memory with the C heap and counts COM starts per thread.
 */
#include "platform/com/task_memory.h"

#include <cstdlib>

// malloc(0) may return null, which callers would take for a failure.
void* CoTaskMemAlloc(SIZE_T cb) { return std::malloc(cb ? cb : 1); }

void* CoTaskMemRealloc(void* pv, SIZE_T cb) {
  if (!pv) return CoTaskMemAlloc(cb);
  if (cb == 0) {
    std::free(pv);
    return nullptr;
  }
  return std::realloc(pv, cb);
}

void CoTaskMemFree(void* pv) { std::free(pv); }

namespace {
thread_local int t_init_count = 0;
}

HRESULT CoInitialize(void* pvReserved) { return CoInitializeEx(pvReserved, COINIT_APARTMENTTHREADED); }

HRESULT CoInitializeEx(void*, DWORD) { return t_init_count++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize() {
  // An unmatched call leaves the count at zero.
  if (t_init_count > 0) --t_init_count;
}
