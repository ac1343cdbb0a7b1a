// The directory iterator with one handler object over a backup-sized tree
// (KELO_BENCH_FILES files, 10,000 by default, of 20 KB each in folders of
// 100) beside `find` listing the same tree, in the same run: paths a
// second for each, and `find`'s time over ours.
//
//   bench_directory_iterator --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/find_peer.h"
#include "bench/paired_timing.h"
#include "platform/corelib/system/directory_iterator.h"
#include "platform/sys/testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFilesPerFolder = 100;
constexpr std::size_t kFileBytes = 20 * 1024;

int FileCount() {
  const char* text = ::getenv("KELO_BENCH_FILES");
  const int count = text != nullptr ? std::atoi(text) : 0;
  return count > 0 ? count : 10000;
}

// Made once per run and shared by both benchmarks.
const fs::path& Tree() {
  static const kelo::sys::testing::TempFolder folder("kelo_bench_iterator");
  static const bool made = [] {
    const std::string bytes(kFileBytes, 'x');
    for (int file = 0; file < FileCount(); ++file) {
      const fs::path dir = folder / ("d" + std::to_string(file / kFilesPerFolder));
      if (file % kFilesPerFolder == 0) fs::create_directories(dir);
      std::ofstream(dir / ("f" + std::to_string(file) + ".vsf"), std::ios::binary) << bytes;
    }
    return true;
  }();
  static_cast<void>(made);
  return folder.path();
}

class Counter : public kelo::qmt::DirectoryIteratorSignals {
 public:
  bool OnDirectory(const std::string&) override { return Count(); }
  bool OnFile(const std::string&) override { return Count(); }
  std::int64_t paths() const { return paths_; }

 private:
  bool Count() {
    ++paths_;
    return true;
  }
  std::int64_t paths_ = 0;
};

double g_iterator_seconds = 0;

// The paths one walk of the tree met, -1 when it ended early.
std::int64_t Walk(const std::string& root) {
  Counter counter;
  kelo::qmt::SignaledDirectoryIterator iterator;
  iterator.Connect(counter);
  iterator.SetRoot(root);
  return iterator.Run() ? counter.paths() : -1;
}

std::string FindCommand() { return "find '" + Tree().string() + "'"; }

void BM_DirectoryIterator(benchmark::State& state) {
  const std::string root = Tree().string();
  std::int64_t paths = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const std::int64_t walked = Walk(root);
    if (walked < 0) state.SkipWithError("the walk ended early");
    paths += walked;
  }
  g_iterator_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                       static_cast<double>(state.iterations());
  state.counters["paths/s"] = benchmark::Counter(static_cast<double>(paths), benchmark::Counter::kIsRate);
}

void BM_Find(benchmark::State& state) { kelo::bench::RunFindPeer(state, FindCommand(), g_iterator_seconds); }

// Both walks in turn in each iteration, so that both see the same load.
void BM_DirectoryIteratorBesideFind(benchmark::State& state) {
  const std::string root = Tree().string();
  const std::string command = FindCommand();
  kelo::bench::LabelPair(state, "find", "wall clock; find through popen, its start included");
  kelo::bench::RunPairedOn(
      state, kelo::bench::WallSeconds, [&] { return Walk(root) > 0; },
      [&] { return kelo::bench::LinesListedBy(command) > 0; });
}

}  // namespace

BENCHMARK(BM_DirectoryIterator)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Find)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DirectoryIteratorBesideFind)->Unit(benchmark::kMillisecond)->UseRealTime();

KELO_BENCH_MAIN();
