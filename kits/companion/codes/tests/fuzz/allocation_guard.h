// Makes an allocation inside a guarded call abort the run: the codecs read
// scanned texts into fixed buffers, so that a flood of scans costs no
// memory. The sanitizers' allocation hook sees every allocation; a build
// without them has no hook, and the guard then checks nothing.
#pragma once

#include <cstddef>
#include <cstdlib>

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*))
    __attribute__((weak));

namespace kelo::controller::testing {

inline thread_local bool allocation_forbidden = false;

inline void AbortOnForbiddenAllocation(const volatile void*, std::size_t) {
  if (allocation_forbidden) std::abort();
}
// The hooks are taken only in pairs.
inline void IgnoreFree(const volatile void*) {}

class NoAllocationScope {
 public:
  NoAllocationScope() {
    static const bool hooked = __sanitizer_install_malloc_and_free_hooks != nullptr &&
                               __sanitizer_install_malloc_and_free_hooks(AbortOnForbiddenAllocation, IgnoreFree) != 0;
    (void)hooked;
    allocation_forbidden = true;
  }
  ~NoAllocationScope() { allocation_forbidden = false; }
  NoAllocationScope(const NoAllocationScope&) = delete;
  NoAllocationScope& operator=(const NoAllocationScope&) = delete;
};

}  // namespace kelo::controller::testing
