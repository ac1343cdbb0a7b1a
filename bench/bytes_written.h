// What a benchmark hands to the file system: the bytes this process passed
// to write calls so far (wchar of /proc/self/io), 0 where it cannot be read.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kelo::bench {

inline std::uint64_t BytesWritten() {
  std::uint64_t bytes = 0;
  if (FILE* io = std::fopen("/proc/self/io", "r")) {
    char line[128];
    while (std::fgets(line, sizeof line, io))
      if (std::strncmp(line, "wchar:", 6) == 0) bytes = std::strtoull(line + 6, nullptr, 10);
    std::fclose(io);
  }
  return bytes;
}

}  // namespace kelo::bench
