// A folder backup of a backup-sized tree of record files (KELO_BENCH_FILES,
// 10,000 by default, of 20 KB each in device folders of 100, all in the
// date range) beside its peer: `cp -a` of the same tree followed by
// `md5sum` of every source and every copy, the work a verified copy takes.
// Both are timed by the wall clock (the backup runs on its worker, the peer
// in its own processes), in turn within each iteration so that both see
// the same machine load. The backup also keeps a file list and flushes
// every copy, which the peer does not. Each iteration gives one ratio, the
// peer's time over ours (above 1: faster than the peer); the counters give
// their minimum and median and the median time of each side.
//
//   bench_folder_backup --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/ratio_line.h"
#include "frame/backup/jobs/folder_backup_job.h"
#include "platform/sys/testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFilesPerFolder = 100;
constexpr std::size_t kFileBytes = 20 * 1024;
constexpr DWORD kBound = 600000;

int FileCount() {
  const char* text = ::getenv("KELO_BENCH_FILES");
  const int count = text != nullptr ? std::atoi(text) : 0;
  return count > 0 ? count : 10000;
}

// A profile's data files and records, made once per run.
class Profile : public kelo::backup::IBackupData {
 public:
  Profile() {
    fs::create_directories(data());
    for (const char* name : {"kelo.vdb", "kelo.vus", "kelo.vsg"}) std::ofstream(data() / name) << name;
    const std::string bytes(kFileBytes, 'x');
    for (int file = 0; file < FileCount(); ++file) {
      const fs::path dir = records() / ("{D" + std::to_string(file / kFilesPerFolder) + "}");
      if (file % kFilesPerFolder == 0) fs::create_directories(dir);
      std::ofstream(dir / ("r" + std::to_string(file) + ".vsf"), std::ios::binary) << bytes;
    }
  }
  fs::path data() const { return folder_.path() / "data"; }
  fs::path records() const { return folder_.path() / "records"; }
  fs::path target(const std::string& name) const { return folder_.path() / name; }

  fs::path BaseFolder() override { return data(); }
  std::vector<fs::path> DataFiles() override {
    return {data() / "kelo.vdb", data() / "kelo.vus", data() / "kelo.vsg"};
  }
  std::string BaseName() override { return "kelo"; }
  void CloseDocumentWindows() override {}
  bool MayRemoveBackedUp() override { return false; }
  bool AuditRemoval(std::time_t, std::time_t, const std::string&, std::int64_t) override { return true; }

 private:
  kelo::sys::testing::TempFolder folder_{"kelo_bench_backup"};
};

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Read-only copies are made writable again before they go.
void RemoveTree(const fs::path& tree) {
  std::system(("chmod -R u+w '" + tree.string() + "' 2>/dev/null; rm -rf '" + tree.string() + "'").c_str());
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The MD5 of every file below the folder, as md5sum gives it.
std::string HashEvery(const fs::path& folder) {
  return "find '" + folder.string() + "' -type f -exec md5sum {} + >/dev/null";
}

void BM_FolderBackupBesideCpAndMd5sum(benchmark::State& state) {
  static Profile profile;
  kelo::backup::CRazuExecuteFolder job(profile);
  const std::time_t now = std::time(nullptr);
  job.SetTimeRange(now - 24 * 60 * 60, now + 24 * 60 * 60);
  job.SetSourceFolder(profile.records().c_str());
  job.SetTargetFolder(profile.target("backup").string());
  if (!job.Start(0) || !job.WaitUntilIdle(kBound)) {
    state.SkipWithError("the job does not start");
    return;
  }
  const fs::path copy = profile.target("copy");
  const std::string peer_command = "cp -a '" + profile.records().string() + "' '" + copy.string() + "' && " +
                                   HashEvery(profile.records()) + " && " + HashEvery(copy);
  std::vector<double> ours, peer, ratios;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!job.Trigger() || !job.WaitUntilIdle(kBound) || job.GetResult() != kelo::backup::kDone) {
      state.SkipWithError("the backup failed");
      return;
    }
    ours.push_back(Since(start));
    const auto middle = std::chrono::steady_clock::now();
    if (std::system(peer_command.c_str()) != 0) {
      state.SkipWithError("the peer failed");
      return;
    }
    peer.push_back(Since(middle));
    ratios.push_back(ours.back() > 0 ? peer.back() / ours.back() : 0);
    state.PauseTiming();
    RemoveTree(profile.target("backup"));
    RemoveTree(copy);
    state.ResumeTiming();
  }
  state.counters["files"] = FileCount();
  state.counters["ours_ms_median"] = 1e3 * Median(ours);
  state.counters["peer_ms_median"] = 1e3 * Median(peer);
  state.counters["ratio"] = Median(ratios);
  kelo::bench::SetRatioSpread(state, ratios);
  kelo::bench::LabelPair(state, "cp -a, then md5sum of every source and every copy",
                         "wall clock, each side in turn; the peer runs through a shell, its start included");
}

}  // namespace

BENCHMARK(BM_FolderBackupBesideCpAndMd5sum)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

KELO_BENCH_MAIN();
