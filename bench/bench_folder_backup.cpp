// A folder backup of a backup-sized tree of record files (KELO_BENCH_FILES,
// 10,000 by default, of 20 KB each in device folders of 100, all in the
// date range) beside `cp -a` copying the same tree, timed in turn within
// each iteration so that both see the same machine load. The backup also
// reads every copy back for its MD5 check and keeps a file list, which
// `cp` does not: "ratio" is cp's wall time over ours.
//
//   bench_folder_backup --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <stdlib.h>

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

void BM_FolderBackupBesideCp(benchmark::State& state) {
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
  const std::string copy = "cp -a '" + profile.records().string() + "' '" + profile.target("copy").string() + "'";
  double ours = 0;
  double peer = 0;
  std::vector<double> ratios;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!job.Trigger() || !job.WaitUntilIdle(kBound) || job.GetResult() != kelo::backup::kDone) {
      state.SkipWithError("the backup failed");
      return;
    }
    ours += Since(start);
    const auto middle = std::chrono::steady_clock::now();
    if (std::system(copy.c_str()) != 0) {
      state.SkipWithError("cp failed");
      return;
    }
    const double peer_run = Since(middle);
    peer += peer_run;
    if (middle > start) ratios.push_back(peer_run / std::chrono::duration<double>(middle - start).count());
    state.PauseTiming();
    RemoveTree(profile.target("backup"));
    RemoveTree(profile.target("copy"));
    state.ResumeTiming();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["files"] = FileCount();
  state.counters["ours_ms"] = 1e3 * ours / runs;
  state.counters["cp_ms"] = 1e3 * peer / runs;
  state.counters["ratio"] = ours > 0 ? peer / ours : 0;
  kelo::bench::SetRatioSpread(state, ratios);
  kelo::bench::LabelPair(state, "cp -a",
                         "wall clock; the backup also reads each copy back for its check, cp runs through a shell,"
                         " its start included");
}

}  // namespace

BENCHMARK(BM_FolderBackupBesideCp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

KELO_BENCH_MAIN();
