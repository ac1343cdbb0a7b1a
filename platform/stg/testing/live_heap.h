// For tests and benchmarks: the bytes the process has allocated and not yet
// freed, by the allocator's own count. Under AddressSanitizer freed memory
// is held back for a while to catch late uses, so the process's size would
// say nothing; what is still allocated does, in every build.
#pragma once

#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define KELO_STG_HELD_BACK_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELO_STG_HELD_BACK_MEMORY 1
#endif
#endif

#ifdef KELO_STG_HELD_BACK_MEMORY
// The sanitizer's runtime answers it; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace kelo::stg::testing {

inline long LiveHeapBytes() {
#ifdef KELO_STG_HELD_BACK_MEMORY
  return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
  // Small blocks in use and the large ones mapped on their own.
  const struct mallinfo2 counts = mallinfo2();
  return static_cast<long>(counts.uordblks + counts.hblkhd);
#endif
}

}  // namespace kelo::stg::testing
