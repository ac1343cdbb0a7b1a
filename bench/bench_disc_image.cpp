// The disc burner writing a backup's worth of small record files to a disc
// image: the staged storage tree (a compound file with the files' bytes) is
// added over an empty image and written as its first session; the peer
// makes an image of ISO 9660 and Joliet from the same files in a folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/paired_timing.h"
#include "frame/backup/disc/disc_master.h"
#include "platform/com/com_ptr.h"
#include "platform/stg/compound_file.h"
#include "platform/text/code_page.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 100;
constexpr size_t kFileBytes = 20 * 1024;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The files once per run: as a folder tree for the peer and as a storage
// tree for the burner.
struct Backup {
  fs::path folder;
  fs::path tree;
  CComPtr<IStorage> staged;
  bool ready = false;

  Backup() {
    std::string pattern = (fs::temp_directory_path() / "kelo_bench_disc_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder = pattern;
    tree = folder / "tree";
    const std::u16string staged_path = kelo::text::Utf8ToUtf16((folder / "staged.cfb").string());
    if (FAILED(StgCreateDocfile(staged_path.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &staged))) return;
    std::string bytes(kFileBytes, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 % 251);
    for (int f = 0; f < kFolders; ++f) {
      const std::string folder_name = "Folder" + std::to_string(f);
      fs::create_directories(tree / folder_name);
      CComPtr<IStorage> child;
      const std::u16string child_name = kelo::text::Utf8ToUtf16(folder_name);
      if (FAILED(staged->CreateStorage(child_name.c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &child))) return;
      for (int n = 0; n < kFilesPerFolder; ++n) {
        const std::string name = "Record" + std::to_string(n) + ".vsf";
        bytes[0] = static_cast<char>(n);
        std::ofstream(tree / folder_name / name, std::ios::binary) << bytes;
        CComPtr<IStream> stream;
        const std::u16string stream_name = kelo::text::Utf8ToUtf16(name);
        if (FAILED(child->CreateStream(stream_name.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                       &stream))) {
          return;
        }
        ULONG written = 0;
        if (FAILED(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written))) return;
      }
    }
    ready = true;
  }
  ~Backup() {
    staged.Release();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
};

void BM_StageAndWriteImage(benchmark::State& state) {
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
  for (auto _ : state) {
    fs::remove(ours_image);
    fs::remove(peer_image);
    const auto start = Clock::now();
    kelo::backup::CDiscMaster2 burner;
    burner.Open();
    burner.AddImageRecorder(ours_image.string());
    burner.SelectRecorder(ours_image.string());
    const bool written =
        burner.PrepareDisc() && burner.CheckMedia() && burner.AddData(backup.staged) && burner.Write();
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
    state.SetIterationTime(run);
  }
  kelo::bench::SetPairedCounters(state, ours, theirs);
  state.counters["image_mb"] = static_cast<double>(fs::file_size(ours_image)) / 1e6;
}
BENCHMARK(BM_StageAndWriteImage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
