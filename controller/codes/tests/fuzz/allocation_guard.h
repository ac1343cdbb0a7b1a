// Makes an allocation inside a guarded call abort the fuzz run: the codecs
// read scanned texts into fixed buffers, so that a flood of scans costs no
// memory. One source of a program includes it (it replaces the global
// operator new).
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace kelo::controller::testing {

inline thread_local bool allocation_forbidden = false;

class NoAllocationScope {
 public:
  NoAllocationScope() { allocation_forbidden = true; }
  ~NoAllocationScope() { allocation_forbidden = false; }
  NoAllocationScope(const NoAllocationScope&) = delete;
  NoAllocationScope& operator=(const NoAllocationScope&) = delete;
};

}  // namespace kelo::controller::testing

void* operator new(std::size_t size) {
  if (kelo::controller::testing::allocation_forbidden) std::abort();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
