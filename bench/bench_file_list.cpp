// The record list over a generated folder of record files in nested date
// folders (and one of exported PDF documents): the cold scan without a
// cache (files a second, time to the first committed rows) beside reading
// the same bytes as `cat` would, beside the scanners alone, the scan's
// reader threads alone and the scan's writing alone; the warm rescan of an
// unchanged folder, a rescan with 1% of the files touched, the refresh of
// the paged view sorted by a TEXT and by an INTEGER column with and
// without a filter, and fetching the first and the last row; and through
// the list control on a display (Xvfb when there is none), the time to the
// first screen and to the last row scrolled into view. Goals: warm rescan
// and every refresh under 200 ms.
//
// The warm rescan is also measured beside a plain C peer that walks the
// tree, stats every file and looks its time up in a SQLite table held in
// memory (peer time / our time in CPU time, at least 1 on one core); the
// rescan after a scan of the same folder under a relative spelling against
// the warm rescan (at most 1.2 times); and the rescan after the page cache
// was emptied against the peer after the same (wall time, at least 1/1.5;
// needs the right to write the kernel's drop_caches, else it is skipped).
// These run alternating trials and give the min and median of the ratios.
//
//   bench_file_list --benchmark_counters_tabular=true
//   KELO_BENCH_FILES=100000 (the default) sets the number of files,
//   KELO_BENCH_TRIALS=9 (the default) the alternating trials.
//   KELO_BENCH_ROOT=<folder> keeps the generated records there for the
//   next run, which uses them (the documents are made afresh).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include "bench/growth_line.h"
#include "platform/contracts/view_ids.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/date.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/testing/wx_session.h"
#include "platform/ui/view_control.h"
#include "views/file_list/control/file_list_view_interface.h"
#include "views/file_list/core/cache_location.h"
#include "views/file_list/core/cache_reader.h"
#include "views/file_list/core/file_searcher.h"
#include "views/file_list/core/record_columns.h"
#include "views/file_list/core/scan_readers.h"
#include "views/file_list/core/scanner_pdf.h"
#include "views/file_list/core/scanner_vsf.h"
#include "views/file_list/core/tests/cache_fixture.h"
#include "views/file_list/core/tests/pdf_fixture.h"

using kelo::views::file_list::IGuiFileListView;

namespace {

namespace fs = std::filesystem;
namespace fl = kelo::views::file_list;
using Clock = std::chrono::steady_clock;

int FileCount() {
  const char* text = ::getenv("KELO_BENCH_FILES");
  return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 100000;
}

struct FirstRows : fl::CacheListener {
  Clock::time_point start = Clock::now();
  std::atomic<long long> first_ms{-1};
  void OnCacheChanged() override {
    long long none = -1;
    first_ms.compare_exchange_strong(
        none, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
  }
};

fs::path RecordPath(const fs::path& root, int i) {
  char name[64];
  std::snprintf(name, sizeof name, "%04d/%02d/%02d/r%06d", 2020 + i / 40000, 1 + i / 3400 % 12, 1 + i / 120 % 28, i);
  return root / name;
}

// Two folders generated once for the whole run, the documents' when a
// benchmark first asks for them.
struct Trees {
  fs::path root;
  fs::path records;
  int count = FileCount();
  Trees() {
    ::setenv("KELO_REGISTRY_DIR", KELO_BUILD_REGISTRY_DIR, 0);
    const char* kept = ::getenv("KELO_BENCH_ROOT");
    char pattern[] = "/tmp/kelo_bench_file_list_XXXXXX";
    keep_ = kept != nullptr && *kept != '\0';
    root = keep_ ? fs::path(kept) : fs::path(::mkdtemp(pattern));
    records = root / "records";
    MakeRecords(records, count);
  }
  // The records folder of count records (kept from an earlier run when it
  // is there).
  void MakeRecords(const fs::path& folder, int records_count) const {
    const fs::path made = folder.parent_path() / (folder.filename().string() + "_" + std::to_string(records_count));
    if (fs::exists(made)) return;
    for (int i = 0; i < records_count; ++i) {
      const fs::path path = RecordPath(folder, i).replace_extension(".vsf");
      fs::create_directories(path.parent_path());
      fl::testing::WriteSimpleRecord(path, "Steri " + std::to_string(i % 7), std::to_string(i % 1000), i,
                                     43831.0 + i / 100.0, i % 3 == 0 ? "anna" : "", i % 2);
    }
    std::ofstream{made};
  }
  const fs::path& Pdfs() {
    if (!pdfs_.empty()) return pdfs_;
    pdfs_ = root / "pdfs";
    for (int i = 0; i < count; ++i) {
      const fs::path pdf = RecordPath(pdfs_, i).replace_extension(".pdf");
      fs::create_directories(pdf.parent_path());
      std::ofstream(pdf, std::ios::binary) << fl::testing::MakeRecordPdf(
          {{fl::section::kDeviceInformation, "4", "Device", "65536", "Steri " + std::to_string(i % 7), "", ""},
           {fl::section::kDeviceInformation, "12", "Cycle", "65536", std::to_string(i), "", ""},
           {fl::section::kProcessData, "4", "Start", "655360", "", std::to_string(43831.0 + i / 100.0), ""}},
          {});
    }
    return pdfs_;
  }
  ~Trees() {
    std::error_code ignored;
    if (!keep_) fs::remove_all(root, ignored);
  }

 private:
  bool keep_ = false;
  fs::path pdfs_;
};

Trees& GetTrees() {
  static Trees trees;
  return trees;
}

// readers 0: as many as the scan takes by itself.
double Scan(const fs::path& folder, fl::FileType mode, FirstRows* first = nullptr,
            std::shared_ptr<FirstRows> keep = nullptr, int readers = 0) {
  auto searcher = std::make_shared<fl::CFileSearcher>();
  if (keep) searcher->SetListener(keep);
  if (readers > 0) searcher->SetReaders(readers);
  searcher->SetMode(mode);
  const auto start = Clock::now();
  searcher->Start(folder.string(), mode == fl::FileType::kPdfDocuments ? fl::kPdfCacheName : fl::kRecordCacheName,
                  nullptr);
  searcher->WaitFinished(std::chrono::hours(10));
  (void)first;
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_ColdScan(benchmark::State& state) {
  Trees& trees = GetTrees();
  const bool pdf = state.range(0) == 1;
  const fs::path folder = pdf ? trees.Pdfs() : trees.records;
  const char* name = pdf ? fl::kPdfCacheName : fl::kRecordCacheName;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(folder / name);
    auto first = std::make_shared<FirstRows>();
    state.ResumeTiming();
    const double seconds = Scan(folder, pdf ? fl::FileType::kPdfDocuments : fl::FileType::kRecordFiles, nullptr, first,
                                static_cast<int>(state.range(1)));
    state.counters["files_per_s"] = trees.count / seconds;
    state.counters["first_rows_ms"] = static_cast<double>(first->first_ms);
  }
}
BENCHMARK(BM_ColdScan)
    ->ArgsProduct({{0, 1}, {0, 1, 4}})
    ->ArgNames({"pdf", "readers"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// What reading every file costs by itself.
void BM_CatOfTheSameFiles(benchmark::State& state) {
  Trees& trees = GetTrees();
  const fs::path folder = state.range(0) == 1 ? trees.Pdfs() : trees.records;
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      std::FILE* file = std::fopen(entry.path().c_str(), "rb");
      if (file == nullptr) continue;
      for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), file)) > 0;) bytes += n;
      std::fclose(file);
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["files_per_s"] = benchmark::Counter(trees.count, benchmark::Counter::kIsRate);
  }
}
BENCHMARK(BM_CatOfTheSameFiles)->Arg(0)->Arg(1)->ArgNames({"pdf"})->Iterations(1)->Unit(benchmark::kMillisecond);

std::vector<std::string> PathsOf(Trees& trees, bool pdf) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(pdf ? trees.Pdfs() : trees.records))
    if (entry.is_regular_file() && entry.path().extension() == (pdf ? ".pdf" : ".vsf")) paths.push_back(entry.path());
  return paths;
}

// The record-file and PDF scanners alone over the same files, without the
// cache: what reading the properties costs beside reading the bytes.
void BM_ScannerOfTheSameFiles(benchmark::State& state) {
  Trees& trees = GetTrees();
  const bool pdf = state.range(0) == 1;
  const std::vector<std::string> paths = PathsOf(trees, pdf);
  for (auto _ : state) {
    std::unique_ptr<fl::CScanner> scanner;
    if (pdf)
      scanner = std::make_unique<fl::CScannerPdf>();
    else
      scanner = std::make_unique<fl::CScannerVsf>();
    int read = 0;
    for (const std::string& path : paths) read += scanner->Scan(path) ? 1 : 0;
    if (read != trees.count) state.SkipWithError("a file did not read");
    state.counters["files_per_s"] = benchmark::Counter(read, benchmark::Counter::kIsRate);
  }
}
BENCHMARK(BM_ScannerOfTheSameFiles)->Arg(0)->Arg(1)->ArgNames({"pdf"})->Iterations(1)->Unit(benchmark::kMillisecond);

// The scan's reader threads over the same files, without the cache: how
// reading scales with the readers, beside what the scan makes of it.
void BM_ReadersOfTheSameFiles(benchmark::State& state) {
  Trees& trees = GetTrees();
  const bool pdf = state.range(0) == 1;
  const std::vector<std::string> paths = PathsOf(trees, pdf);
  for (auto _ : state) {
    fl::CScanReaders readers(pdf ? fl::FileType::kPdfDocuments : fl::FileType::kRecordFiles,
                             static_cast<int>(state.range(1)), nullptr);
    int read = 0;
    for (const std::string& path : paths) {
      while (!readers.TryQueue({path, 0}))
        if (readers.Take(std::chrono::milliseconds(50))) ++read;
    }
    while (readers.in_flight() > 0)
      if (readers.Take(std::chrono::milliseconds(50))) ++read;
    if (read != trees.count) state.SkipWithError("a file did not read");
    state.counters["files_per_s"] = benchmark::Counter(read, benchmark::Counter::kIsRate);
  }
}
BENCHMARK(BM_ReadersOfTheSameFiles)
    ->ArgsProduct({{0, 1}, {1, 2, 4, 8}})
    ->ArgNames({"pdf", "readers"})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// What the scan's thread does with what its readers read: the columns and
// rows of up to 10,000 value sets, read beforehand, written into a new
// cache in one transaction.
void BM_WriterOfTheSameRows(benchmark::State& state) {
  Trees& trees = GetTrees();
  std::vector<std::string> paths = PathsOf(trees, false);
  if (paths.size() > 10000) paths.resize(10000);
  std::vector<fl::CColumnValues> read;
  fl::CScannerVsf scanner;
  for (const std::string& path : paths) read.push_back(scanner.Scan(path) ? scanner.TakeValues() : fl::CColumnValues());
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path cache = trees.root / "writer" / fl::kRecordCacheName;
    fs::remove_all(cache.parent_path());
    fs::create_directories(cache.parent_path());
    fl::CCacheWriter writer;
    writer.SetDatabaseFile(cache.string());
    if (!writer.Open()) state.SkipWithError("no cache");
    state.ResumeTiming();
    for (std::size_t i = 0; i < paths.size(); ++i) {
      writer.GetColumns()->InsertColumns(read[i]);
      std::int64_t row = -1;
      writer.GetList()->Update(paths[i], 1700000000, read[i], &row);
      benchmark::DoNotOptimize(row);
    }
    writer.Close();
  }
  // A rate counter is divided by the time of all iterations together.
  state.counters["files_per_s"] = benchmark::Counter(static_cast<double>(paths.size() * state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WriterOfTheSameRows)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_WarmRescan(benchmark::State& state) {
  Trees& trees = GetTrees();
  Scan(trees.records, fl::FileType::kRecordFiles);
  for (auto _ : state) Scan(trees.records, fl::FileType::kRecordFiles);
}
BENCHMARK(BM_WarmRescan)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_RescanOnePercentTouched(benchmark::State& state) {
  Trees& trees = GetTrees();
  Scan(trees.records, fl::FileType::kRecordFiles);
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::time_t later = std::time(nullptr) + 100 + round++;
    for (int i = 0; i < trees.count; i += 100) {
      struct utimbuf times {later, later};
      ::utime(RecordPath(trees.records, i).replace_extension(".vsf").c_str(), &times);
    }
    state.ResumeTiming();
    Scan(trees.records, fl::FileType::kRecordFiles);
  }
}
BENCHMARK(BM_RescanOnePercentTouched)->Iterations(3)->Unit(benchmark::kMillisecond);

int TrialCount() {
  const char* text = ::getenv("KELO_BENCH_TRIALS");
  return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 9;
}

double CpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double WallSeconds() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

struct Spent {
  double cpu = 0;
  double wall = 0;
};

Spent Measure(const std::function<void()>& work) {
  const double cpu = CpuSeconds();
  const double wall = WallSeconds();
  work();
  return {CpuSeconds() - cpu, WallSeconds() - wall};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

double Min(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

// Min and median of a series under the given name.
void Report(benchmark::State& state, const std::string& name, const std::vector<double>& values, double scale = 1) {
  state.counters[name + "_min"] = Min(values) * scale;
  state.counters[name + "_med"] = Median(values) * scale;
}

// The peer, written as a small C program would be: the cache's files and
// times copied once into a table in memory, then per rescan a walk of the
// tree with readdir, one fstatat per entry and one look-up per file.
class PeerRescan {
 public:
  explicit PeerRescan(const fs::path& cache) {
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK) return;
    sqlite3_exec(db_, "CREATE TABLE Known( File TEXT PRIMARY KEY, LastWriteTime INTEGER ) WITHOUT ROWID", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* attach = nullptr;
    sqlite3_prepare_v2(db_, "ATTACH ? AS cache", -1, &attach, nullptr);
    sqlite3_bind_text(attach, 1, cache.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(attach);
    sqlite3_finalize(attach);
    sqlite3_exec(db_, "INSERT INTO Known SELECT File, LastWriteTime FROM cache.List", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "DETACH cache", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db_, "SELECT LastWriteTime FROM Known WHERE File = ?", -1, &find_, nullptr);
  }
  ~PeerRescan() {
    sqlite3_finalize(find_);
    sqlite3_close(db_);
  }
  // The files that are in the table with the same time.
  long Run(const fs::path& root) {
    char path[4096];
    std::snprintf(path, sizeof path, "%s", root.c_str());
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    unchanged_ = 0;
    if (fd >= 0) Walk(fd, path, std::strlen(path));
    return unchanged_;
  }

 private:
  void Walk(int fd, char* path, std::size_t length) {
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
      ::close(fd);
      return;
    }
    while (const dirent* entry = ::readdir(dir)) {
      if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
      const std::size_t name = std::strlen(entry->d_name);
      if (length + name + 2 > 4096) continue;
      path[length] = '/';
      std::memcpy(path + length + 1, entry->d_name, name + 1);
      struct stat info {};
      if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(info.st_mode)) {
          const int child = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
          if (child >= 0) Walk(child, path, length + 1 + name);
        } else if (S_ISREG(info.st_mode)) {
          sqlite3_bind_text(find_, 1, path, static_cast<int>(length + 1 + name), SQLITE_STATIC);
          if (sqlite3_step(find_) == SQLITE_ROW && sqlite3_column_int64(find_, 0) == info.st_mtime) ++unchanged_;
          sqlite3_reset(find_);
        }
      }
      path[length] = '\0';
    }
    ::closedir(dir);
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* find_ = nullptr;
  long unchanged_ = 0;
};

// Our warm rescan and the peer's, alternating: CPU time, so that the
// ratio holds on a loaded machine; pinned to one core it is the one-core
// comparison, on several cores our wall time is the figure to read.
void BM_WarmRescanBesidePeer(benchmark::State& state) {
  Trees& trees = GetTrees();
  Scan(trees.records, fl::FileType::kRecordFiles);
  PeerRescan peer(trees.records / fl::kRecordCacheName);
  if (peer.Run(trees.records) != trees.count) state.SkipWithError("the peer does not find every file unchanged");
  for (auto _ : state) {
    std::vector<double> ratios, ours_cpu, ours_wall, peer_cpu;
    for (int trial = 0; trial < TrialCount(); ++trial) {
      const Spent theirs = Measure([&] { peer.Run(trees.records); });
      const Spent ours = Measure([&] { Scan(trees.records, fl::FileType::kRecordFiles); });
      ratios.push_back(theirs.cpu / ours.cpu);
      peer_cpu.push_back(theirs.cpu);
      ours_cpu.push_back(ours.cpu);
      ours_wall.push_back(ours.wall);
    }
    Report(state, "peer_over_ours", ratios);
    Report(state, "peer_cpu_ms", peer_cpu, 1e3);
    Report(state, "ours_cpu_ms", ours_cpu, 1e3);
    Report(state, "ours_wall_ms", ours_wall, 1e3);
  }
}
BENCHMARK(BM_WarmRescanBesidePeer)->Iterations(1)->Unit(benchmark::kMillisecond);

// The warm rescan of folders of 1,000 and 10,000 records beside that of
// the whole folder (100,000 by default), sizes in turn in each trial: the
// cost per record at each size, in the process's CPU time (the scan's
// reader threads included).
void BM_WarmRescanGrowth(benchmark::State& state) {
  Trees& trees = GetTrees();
  std::vector<std::pair<fs::path, int>> sizes;
  for (const int count : {1000, 10000}) {
    if (count >= trees.count) continue;
    const fs::path folder = trees.root / ("growth" + std::to_string(count));
    trees.MakeRecords(folder, count);
    sizes.emplace_back(folder, count);
  }
  sizes.emplace_back(trees.records, trees.count);
  for (const auto& [folder, count] : sizes) Scan(folder, fl::FileType::kRecordFiles);
  kelo::bench::GrowthRoad road("record list warm rescan", "record");
  for (auto _ : state) {
    for (int trial = 0; trial < TrialCount(); ++trial) {
      for (const auto& size : sizes)
        road.Add(size.second, Measure([&] { Scan(size.first, fl::FileType::kRecordFiles); }).cpu);
    }
  }
  road.SetCounters(state);
  road.Print("process CPU, the scan's reader threads included, of an unchanged folder with its cache");
}
BENCHMARK(BM_WarmRescanGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

// A rescan under the absolute spelling right after one under a relative
// spelling of the same folder, and that relative one, each against the
// warm rescan before them (wall time, at most 1.2 times).
void BM_RescanAfterRelativeSpelling(benchmark::State& state) {
  Trees& trees = GetTrees();
  Scan(trees.records, fl::FileType::kRecordFiles);
  const fs::path before = fs::current_path();
  fs::current_path(trees.root);
  for (auto _ : state) {
    std::vector<double> relative, after;
    for (int trial = 0; trial < TrialCount(); ++trial) {
      const double warm = Scan(trees.records, fl::FileType::kRecordFiles);
      relative.push_back(Scan("records", fl::FileType::kRecordFiles) / warm);
      after.push_back(Scan(trees.records, fl::FileType::kRecordFiles) / warm);
    }
    Report(state, "relative_over_warm", relative);
    Report(state, "after_over_warm", after);
  }
  fs::current_path(before);
}
BENCHMARK(BM_RescanAfterRelativeSpelling)->Iterations(1)->Unit(benchmark::kMillisecond);

bool DropPageCache() {
  ::sync();
  std::ofstream drop("/proc/sys/vm/drop_caches");
  drop << "3\n";
  drop.flush();
  return static_cast<bool>(drop);
}

// The rescan and the peer's, each after the page cache was emptied,
// alternating (wall time: most of it is waiting for the disk).
void BM_RescanAfterDroppedCaches(benchmark::State& state) {
  Trees& trees = GetTrees();
  Scan(trees.records, fl::FileType::kRecordFiles);
  PeerRescan peer(trees.records / fl::kRecordCacheName);
  if (!DropPageCache()) {
    state.SkipWithError("no right to empty the page cache");
    return;
  }
  for (auto _ : state) {
    std::vector<double> ratios, ours_wall, peer_wall;
    for (int trial = 0; trial < TrialCount(); ++trial) {
      DropPageCache();
      const Spent theirs = Measure([&] { peer.Run(trees.records); });
      DropPageCache();
      const Spent ours = Measure([&] { Scan(trees.records, fl::FileType::kRecordFiles); });
      ratios.push_back(theirs.wall / ours.wall);
      peer_wall.push_back(theirs.wall);
      ours_wall.push_back(ours.wall);
    }
    Report(state, "peer_over_ours", ratios);
    Report(state, "peer_wall_ms", peer_wall, 1e3);
    Report(state, "ours_wall_ms", ours_wall, 1e3);
  }
}
BENCHMARK(BM_RescanAfterDroppedCaches)->Iterations(1)->Unit(benchmark::kMillisecond);

struct NullSink : fl::ListViewSink {
  int count = 0;
  void SetColumns(const std::vector<fl::ListColumn>&) override {}
  void SetItemCount(int n) override { count = n; }
  void SetHeader(const std::vector<fl::HeaderItem>&) override {}
};

// A reader over the scanned cache with the device name, charge number and
// cycle counter shown.
struct Reader {
  fl::CCacheReader reader;
  explicit Reader(const fs::path& folder) {
    reader.SetDatabaseFile(fl::JoinCachePath(folder.string(), fl::kRecordCacheName));
    reader.Open();
    int order = 0;
    for (int column : {3, 8, 10, 5}) {
      auto update = reader.database().Prepare("UPDATE Columns SET Visible=1, ColumnOrder=? WHERE Key=?");
      update->BindInt64(1, order++);
      update->BindText(2, fl::GetColumnKey(column));
      update->Step();
    }
  }
  void SortBy(int column, int direction) {
    reader.database().Execute("UPDATE Columns SET SortingOrder = -1, SortingProperties = 0");
    auto update = reader.database().Prepare("UPDATE Columns SET SortingProperties=?, SortingOrder=0 WHERE Key=?");
    update->BindInt64(1, direction);
    update->BindText(2, fl::GetColumnKey(column));
    update->Step();
  }
};

void BM_Refresh(benchmark::State& state) {
  Trees& trees = GetTrees();
  Scan(trees.records, fl::FileType::kRecordFiles);
  Reader reader(trees.records);
  reader.SortBy(state.range(0) == 0 ? 8 : 10, 1);
  reader.reader.SetFilter(state.range(1) == 1 ? "devicename = 'Steri 3%' and STARTDATETIME >= '05.01.2020'" : "");
  NullSink sink;
  for (auto _ : state) reader.reader.Refresh(sink, true);
  state.counters["rows"] = sink.count;
}
BENCHMARK(BM_Refresh)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"integer", "filter"})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_FetchRow(benchmark::State& state) {
  Trees& trees = GetTrees();
  Scan(trees.records, fl::FileType::kRecordFiles);
  Reader reader(trees.records);
  reader.SortBy(8, 1);
  NullSink sink;
  reader.reader.Refresh(sink, true);
  const int row = state.range(0) == 0 ? 0 : sink.count - 1;
  int other = row == 0 ? 1 : 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(reader.reader.GetText(row, 0));
    // Another row in between, so that the row buffer does not answer.
    state.PauseTiming();
    reader.reader.GetText(other, 0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FetchRow)->Arg(0)->Arg(1)->ArgNames({"last"})->Unit(benchmark::kMicrosecond);

// The list control as the frame hosts it, created by class id in a window
// on a display (Xvfb when there is none), bound to the scanned folder:
// the time from binding to the first screen painted, and from there to
// the last row scrolled into view and painted.
class ControlSession {
 public:
  bool Start() {
    if (!session_.Start()) return false;
    loop_ = std::make_unique<wxGUIEventLoop>();
    active_ = std::make_unique<wxEventLoopActivator>(loop_.get());
    kelo::ui::GuiThread::Attach();
    return true;
  }
  ~ControlSession() {
    if (!active_) return;
    Pump();
    kelo::ui::GuiThread::Detach();
    active_.reset();
    loop_.reset();
  }
  // One round of what the main loop does: events, posted calls, idle.
  void Pump() {
    while (loop_->Pending()) loop_->Dispatch();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
  }
  bool PumpUntil(const std::function<bool()>& done) {
    const auto end = Clock::now() + std::chrono::minutes(5);
    while (!done()) {
      if (Clock::now() > end) return false;
      Pump();
      loop_->DispatchTimeout(1);
    }
    return true;
  }

 private:
  kelo::ui::testing::CWxSession session_;
  std::unique_ptr<wxGUIEventLoop> loop_;
  std::unique_ptr<wxEventLoopActivator> active_;
};

// Paints the list and asks it for every cell on screen, as painting does
// (the toolkit may draw on its own frame clock, which no call waits for).
void AskScreen(wxListCtrl& list) {
  list.Update();
  const long end = std::min<long>(list.GetItemCount(), list.GetTopItem() + list.GetCountPerPage() + 1);
  std::size_t characters = 0;
  for (long row = list.GetTopItem(); row < end; ++row)
    for (int column = 0; column < list.GetColumnCount(); ++column) characters += list.GetItemText(row, column).length();
  benchmark::DoNotOptimize(characters);
}

void BM_ThroughTheControl(benchmark::State& state) {
  Trees& trees = GetTrees();
  Scan(trees.records, fl::FileType::kRecordFiles);
  ControlSession session;
  if (!session.Start()) {
    state.SkipWithError("no display for wx");
    return;
  }
  for (auto _ : state) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "records", wxDefaultPosition, wxSize(900, 700));
    {
      kelo::ui::CViewControlHost host;
      if (FAILED(host.Create(kelo::views::CLSID_ComGuiFileListView, frame, 1022))) {
        state.SkipWithError("the list control is not registered");
        frame->Destroy();
        break;
      }
      CComPtr<IGuiFileListView> control = host.Query<IGuiFileListView>();
      auto* list = dynamic_cast<wxListCtrl*>(host.GetWindow());
      frame->Show();
      session.PumpUntil([&] { return list->IsShownOnScreen(); });
      const auto start = Clock::now();
      control->SetFolder(CComBSTR(trees.records.c_str()), 0, CComVariant());
      const bool listed = session.PumpUntil([&] { return list->GetItemCount() == trees.count; });
      AskScreen(*list);
      const auto first_screen = Clock::now();
      list->EnsureVisible(trees.count - 1);
      const bool scrolled =
          session.PumpUntil([&] { return list->GetTopItem() + list->GetCountPerPage() >= trees.count; });
      AskScreen(*list);
      const auto last_row = Clock::now();
      if (!scrolled) state.SkipWithError("the list did not scroll");
      if (!listed) state.SkipWithError("the rows did not come");
      using Ms = std::chrono::duration<double, std::milli>;
      state.SetIterationTime(std::chrono::duration<double>(first_screen - start).count());
      state.counters["first_screen_ms"] = Ms(first_screen - start).count();
      state.counters["last_row_ms"] = Ms(last_row - first_screen).count();
      control = nullptr;
      host.Destroy();
    }
    frame->Destroy();
    session.Pump();
  }
}
// One display and wx session per process: both figures come from one case.
BENCHMARK(BM_ThroughTheControl)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
