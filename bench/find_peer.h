// `find` as the peer of a folder walk of ours, in the same run: the body of
// a benchmark that runs the command, counts the lines it lists ("paths/s")
// and, once our walk has run, gives `find`'s time over ours ("find/ours").
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace kelo::bench {

// The lines the command lists, -1 when it does not start or fails.
inline std::int64_t LinesListedBy(const std::string& command) {
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  std::int64_t lines = 0;
  for (int c; (c = std::fgetc(pipe)) != EOF;) lines += c == '\n';
  return ::pclose(pipe) == 0 ? lines : -1;
}

inline void RunFindPeer(benchmark::State& state, const std::string& command, double ours_seconds) {
  std::int64_t paths = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const std::int64_t listed = LinesListedBy(command);
    if (listed < 0) {
      state.SkipWithError("find does not run");
      return;
    }
    paths += listed;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                         static_cast<double>(state.iterations());
  state.counters["paths/s"] = benchmark::Counter(static_cast<double>(paths), benchmark::Counter::kIsRate);
  if (ours_seconds > 0) state.counters["find/ours"] = seconds / ours_seconds;
}

}  // namespace kelo::bench
