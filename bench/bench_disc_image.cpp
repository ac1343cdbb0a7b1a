// The disc burner writing a backup's worth of small record files to a disc
// image: the files are staged in the backup's folder tree, added over an
// empty image and written as its first session; the peer makes an image of
// ISO 9660 and Joliet from the same folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/paired_timing.h"
#include "frame/backup/disc/disc_master.h"
#include "platform/com/com_ptr.h"
#include "frame/backup/staging/folder_storage.h"
#include "platform/com/com_object.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// 100 folders of 100 files make 10,000 files of 20,480 bytes, 204.8 MB of content.
constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 100;
constexpr size_t kFileBytes = 20 * 1024;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The files once per run, in a folder tree that both sides read.
struct Backup {
  fs::path folder;
  fs::path tree;
  std::vector<fs::path> sources;
  // Stays false when the temporary folder could not be made; the benchmark checks it before using
  // the paths.
  bool ready = false;

  Backup() {
    std::string pattern = (fs::temp_directory_path() / "kelo_bench_disc_XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the path has to be a writable string and is
    // taken over only after the call.
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder = pattern;
    tree = folder / "tree";
    std::string bytes(kFileBytes, '\0');
    // A repeating pattern of 251 different values: i = 1 gives 131, i = 2 gives 262 % 251 = 11.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 % 251);
    for (int f = 0; f < kFolders; ++f) {
      const std::string folder_name = "Folder" + std::to_string(f);
      fs::create_directories(tree / folder_name);
      for (int n = 0; n < kFilesPerFolder; ++n) {
        const fs::path source = tree / folder_name / ("Record" + std::to_string(n) + ".vsf");
        // Makes the files within one folder differ in their first byte; files of the same number
        // in different folders stay equal.
        bytes[0] = static_cast<char>(n);
        std::ofstream(source, std::ios::binary) << bytes;
        sources.push_back(source);
      }
    }
    ready = true;
  }
  // The images are written into the same folder and go with it. The error_code form does not throw
  // on a file system error, which must not leave a destructor.
  ~Backup() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
};

// The backup's staging tree over the files, as a backup job builds it.
CComPtr<kelo::backup::CFolderStorage> Stage(const Backup& backup) {
  // A null result means that a file was refused; the benchmark tests it before it touches the
  // burner's AddData.
  CComPtr<kelo::backup::CFolderStorage> staged = MakeComObject<kelo::backup::CFolderStorage>();
  for (const fs::path& source : backup.sources) {
    if (FAILED(staged->AddFile(source, backup.tree, ""))) return nullptr;
  }
  return staged;
}

void BM_StageAndWriteImage(benchmark::State& state) {
  // Static, so the files are written on the first call only and removed at program exit.
  static Backup backup;
  if (!backup.ready) {
    state.SkipWithError("no staged tree");
    return;
  }
  const fs::path ours_image = backup.folder / "ours.iso";
  const fs::path peer_image = backup.folder / "peer.iso";
  const std::string peer = "xorriso -as mkisofs -quiet -J -o '" + peer_image.string() + "' '" + backup.tree.string() + "'";
  double ours = 0;
  double theirs = 0;
  std::vector<double> ratios;
  for (auto _ : state) {
    // Both old images go before the clock starts, so each side writes a new file in every
    // iteration.
    fs::remove(ours_image);
    fs::remove(peer_image);
    // Our time covers staging, opening the burner, writing and releasing the disc.
    const auto start = Clock::now();
    CComPtr<kelo::backup::CFolderStorage> staged = Stage(backup);
    kelo::backup::CDiscMaster2 burner;
    burner.Open();
    burner.AddImageRecorder(ours_image.string());
    burner.SelectRecorder(ours_image.string());
    const bool written =
        staged && burner.PrepareDisc() && burner.CheckMedia() && burner.AddData(staged) && burner.Write();
    burner.ReleaseDisc();
    const double run = Seconds(start);
    const auto middle = Clock::now();
    const int peer_result = std::system(peer.c_str());
    const double peer_run = Seconds(middle);
    if (!written || peer_result != 0) {
      state.SkipWithError(!written ? burner.GetLastErrorText().c_str() : "xorriso failed");
      return;
    }
    ours += run;
    theirs += peer_run;
    // Above 1 means that ours was faster: 6 s for the peer and 3 s for ours give 2.
    if (run > 0) ratios.push_back(peer_run / run);
    // With UseManualTime the reported time is this value alone, so the peer's run does not count
    // in it.
    state.SetIterationTime(run);
  }
  kelo::bench::SetPairedCounters(state, ours, theirs);
  kelo::bench::SetRatioSpread(state, ratios);
  kelo::bench::LabelPair(state, "xorriso -as mkisofs",
                         "wall clock; ours in this process, xorriso through a shell, its process start included");
  // Size of the last iteration's image in units of 1,000,000 bytes.
  state.counters["image_mb"] = static_cast<double>(fs::file_size(ours_image)) / 1e6;
}
BENCHMARK(BM_StageAndWriteImage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

KELO_BENCH_MAIN();
