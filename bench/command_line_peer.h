// The sqlcipher command line as the peer of a read on an open keyed
// connection, in the same run: each iteration runs ours, then the command
// through a shell, its start and key derivation included, both timed by the
// wall clock since the command line works in a process of its own.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "bench/paired_timing.h"
#include "platform/sys/testing/run_command.h"

namespace kelo::bench {

template <typename Ours>
void RunBesideCommandLine(benchmark::State& state, const std::string& command, Ours&& ours) {
  LabelPair(state, "sqlcipher command line",
            "wall clock; ours on an open connection, the command line through a shell, its start and key derivation"
            " included");
  RunPairedOn(state, WallSeconds, ours, [&] { return kelo::sys::testing::RunCommand(command).status == 0; });
}

}  // namespace kelo::bench
