// Our code and its peer timed in turn within one benchmark, so that both see
// the same machine load: each iteration runs ours, then the peer, and the
// thread's CPU time of each is summed. The counters give the time of one
// run of each ("ours_ms", "peer_ms") and "ratio", peer time over ours: above
// 1 is faster than the peer. Repetitions give one ratio each; within one run,
// "ratio_min" and "ratio_median" are over its iterations. LabelPair of
// ratio_line.h names the peer for the ratio lines.
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

#include <vector>

#include "bench/ratio_line.h"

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

// Every thread's, for work that passes several threads of this process.
inline double ProcessCpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

inline double WallSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Each callable answers false when its run failed; the benchmark then stops
// with an error naming the side. clock gives the seconds each side is timed
// in: ThreadCpuSeconds, ProcessCpuSeconds where a side's work passes other
// threads of this process, or WallSeconds where it is done by another process.
template <typename Clock, typename Ours, typename Peer>
void RunPairedOn(benchmark::State& state, Clock&& clock, Ours&& ours, Peer&& peer) {
  double ours_seconds = 0;
  double peer_seconds = 0;
  std::vector<double> ratios;
  for (auto _ : state) {
    const double start = clock();
    if (!ours()) {
      state.SkipWithError("ours failed");
      return;
    }
    const double middle = clock();
    if (!peer()) {
      state.SkipWithError("peer failed");
      return;
    }
    const double end = clock();
    ours_seconds += middle - start;
    peer_seconds += end - middle;
    if (middle > start) ratios.push_back((end - middle) / (middle - start));
  }
  SetPairedCounters(state, ours_seconds, peer_seconds);
  SetRatioSpread(state, ratios);
}

// A side that does, per run, the batch that the other does in one process
// start: false at the first call that failed.
template <typename Call>
bool Repeat(int count, Call&& call) {
  for (int i = 0; i < count; ++i)
    if (!call()) return false;
  return true;
}

template <typename Ours, typename Peer>
void RunPaired(benchmark::State& state, Ours&& ours, Peer&& peer) {
  RunPairedOn(state, ThreadCpuSeconds, ours, peer);
}

}  // namespace kelo::bench
