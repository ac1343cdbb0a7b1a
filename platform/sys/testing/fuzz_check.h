// Require: a fuzz target's check of what the reader under test promises. A
// broken one names its place and ends the run there, so that libFuzzer
// keeps the input. Header-only: fuzz targets link no test libraries.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace kelo::sys::testing {

// The place comes from the builtins both compilers know (clang 14 has no
// std::source_location).
inline void Require(bool condition, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed at %s:%d\n", file, line);
  std::abort();
}

}  // namespace kelo::sys::testing
