// How many descriptors a process holds open, from /proc: a server that
// leaves a socket behind shows in it.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

namespace kelo::controller::testing {

inline std::size_t OpenDescriptors(pid_t pid = ::getpid()) {
  const std::filesystem::path folder = "/proc/" + std::to_string(pid) + "/fd";
  std::error_code error;
  std::size_t count = 0;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) ++count;
  return count;
}

}  // namespace kelo::controller::testing
