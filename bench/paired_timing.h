// Our code and its peer timed in turn within one benchmark, so that both see
// the same machine load: each iteration runs ours, then the peer, and the
// thread's CPU time of each is summed. The counters give the time of one
// run of each ("ours_ms", "peer_ms") and "ratio", peer time over ours: above
// 1 is faster than the peer. Repetitions give one ratio each.
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

namespace kelo::bench {

inline double ThreadCpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The counters of a paired benchmark from the seconds both sides took over
// all iterations.
inline void SetPairedCounters(benchmark::State& state, double ours_seconds, double peer_seconds) {
  const double runs = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = 1e3 * ours_seconds / runs;
  state.counters["peer_ms"] = 1e3 * peer_seconds / runs;
  state.counters["ratio"] = ours_seconds > 0 ? peer_seconds / ours_seconds : 0;
}

// Each callable answers false when its run failed; the benchmark then stops
// with an error naming the side.
template <typename Ours, typename Peer>
void RunPaired(benchmark::State& state, Ours&& ours, Peer&& peer) {
  double ours_seconds = 0;
  double peer_seconds = 0;
  for (auto _ : state) {
    const double start = ThreadCpuSeconds();
    if (!ours()) {
      state.SkipWithError("ours failed");
      return;
    }
    const double middle = ThreadCpuSeconds();
    if (!peer()) {
      state.SkipWithError("peer failed");
      return;
    }
    ours_seconds += middle - start;
    peer_seconds += ThreadCpuSeconds() - middle;
  }
  SetPairedCounters(state, ours_seconds, peer_seconds);
}

}  // namespace kelo::bench
