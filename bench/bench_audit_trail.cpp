// The audit trail as it grows. Every Add commits its entry, and appending
// should cost the same in a file of 100,000 entries as in a new one: the
// timed appends at each size are measured without the disk (the format
// engine) and with it (fdatasync before and after each header), the fill's
// pages synced untimed before the durable ones; bytes_per_add is what each
// commit hands to the file system, heap_mb what the process holds allocated
// after the appends, with the file open as kelo keeps it for its session,
// and heap_bytes_per_entry how that grew per entry since the first size.
// Opening and closing the file
// are timed at each size. Finding the first entry of a date reads about
// log2(n) entries: the cold find is the open of the file and the first find
// in it, the warm ones look up kept dates.
//
// At 100,000 entries the file is set beside a peer in alternating trials
// on the same core (CPU time, peer time / our time, min and median of nine):
// a SQLite database in WAL mode with synchronous=FULL holding a row of the
// same texts per entry, opened and searched once by date, closed, and
// appended to one durable row at a time, with the bytes each of them hands
// to the file system per durable append. (libgsf, which reads the whole
// tree, keeps each storage's children in a sorted list and had not opened
// the file of 100,000 entries after eight minutes.)
//
//   taskset -c 3 bench_audit_trail --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "engines/protocol/audit.h"
#include "engines/protocol/com_engine_protocol.h"
#include "engines/protocol/protocol_ids.h"
#include "engines/protocol/protocol_texts.h"
#include "platform/stg/testing/durability.h"
#include "platform/stg/testing/live_heap.h"
#include "bench/bytes_written.h"
#include "bench/ratio_line.h"

using kelo::protocol::CComEngineProtocol;

namespace {

using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace fs = std::filesystem;

// One audit file for the whole run, filled step by step by the appends.
struct AuditFile {
  // The action of each entry: a new object.
  static constexpr ULONG kAction = 5;
  AuditFile() {
    ::setenv("KELO_REGISTRY_DIR", KELO_BUILD_REGISTRY_DIR, 0);
    kelo::protocol::InstallProtocolStoreManager();
    char pattern[] = "/tmp/kelo_bench_audit_XXXXXX";
    dir = ::mkdtemp(pattern);
    path = dir / "audit.vpl";
    // A company listed as a new object: an entry with a description.
    company = CKeloStorage::CreateTemporary(1);
    CKeloProperty name = company.CreateProperty(4);
    name.SetName("Name");
    name.SetValueString("Clinic", false, true);
    kelo::corelib::CManagedObjectPtr<kelo::protocol::CAudit> audit =
        kelo::protocol::CreateAudit(kelo::protocol::kObjectCompany);
    if (!audit || FAILED(audit->BuildEntry(nullptr, kAction, CComVariant(company.GetDispatch()), CComVariant(), texts))) {
      std::fprintf(stderr, "bench_audit_trail: the entry's texts could not be made\n");
      std::exit(1);
    }
    Open();
  }
  ~AuditFile() {
    company = CKeloStorage();
    Close();
    fs::remove_all(dir);
  }
  // A new engine over the file: nothing of it is kept in memory yet.
  bool Open() {
    engine = MakeComObject<CComEngineProtocol>();
    // One entry a second from a fixed start, so dates are known to the finds.
    engine->SetClock([this] { return First() + COleDateTimeSpan(0, 0, 0, static_cast<int>(written++)); });
    return engine->Open(CComVariant(path.c_str())) == S_OK;
  }
  void Close() {
    if (!engine) return;
    engine->Close();
    engine.Release();
  }
  static COleDateTime First() { return COleDateTime(2024, 1, 1, 0, 0, 0); }
  bool Append() {
    return engine->Add(nullptr, object, kAction, CComVariant(company.GetDispatch()), CComVariant(), nullptr) == S_OK;
  }
  ULONG Count() {
    ULONG count = 0;
    engine->GetEntryCount(&count);
    return count;
  }
  // Appends without the disk until the file holds entries.
  bool FillTo(ULONG entries) {
    kelo::stg::testing::SetDurableWrites(false);
    while (Count() < entries)
      if (!Append()) return false;
    return true;
  }
  // Writes what the appends without the disk left in the page cache, so
  // that the first durable append does not pay for a fill of gigabytes.
  void Settle() const { SettleFile(path); }
  static void SettleFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) return;
    ::fdatasync(fd);
    ::close(fd);
  }

  fs::path dir;
  fs::path path;
  CComPtr<CComEngineProtocol> engine;
  CKeloStorage company;
  CComBSTR object{kelo::protocol::kObjectCompany};
  // The texts each appended entry holds, which the peer's rows hold too.
  kelo::protocol::AuditTexts texts;
  long written = 0;
};

AuditFile& File() {
  static AuditFile file;
  return file;
}

// The file is filled to state.range(0) less the timed appends, which then
// take it there; state.range(1) says whether the commits wait for the disk.
void BM_AppendAuditEntry(benchmark::State& state) {
  AuditFile& file = File();
  const ULONG target = static_cast<ULONG>(state.range(0));
  const ULONG timed = static_cast<ULONG>(state.max_iterations);
  if (!file.FillTo(target > timed ? target - timed : 0)) state.SkipWithError("append failed");
  if (state.range(1) != 0) file.Settle();
  kelo::stg::testing::SetDurableWrites(state.range(1) != 0);
  const std::uint64_t before = kelo::bench::BytesWritten();
  for (auto _ : state)
    if (!file.Append()) state.SkipWithError("append failed");
  kelo::stg::testing::SetDurableWrites(false);
  const ULONG entries = file.Count();
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["bytes_per_add"] =
      static_cast<double>(kelo::bench::BytesWritten() - before) / static_cast<double>(state.iterations());
  // The heap against that after the first size's appends.
  static const std::pair<ULONG, long> first{entries, kelo::stg::testing::LiveHeapBytes()};
  const long heap = kelo::stg::testing::LiveHeapBytes();
  state.counters["heap_mb"] = static_cast<double>(heap) / (1 << 20);
  if (entries > first.first)
    state.counters["heap_bytes_per_entry"] =
        static_cast<double>(heap - first.second) / static_cast<double>(entries - first.first);
}

void FindRandomDates(benchmark::State& state, AuditFile& file, bool cold) {
  const ULONG count = file.Count();
  std::mt19937 random(7);
  std::uniform_int_distribution<int> second(0, static_cast<int>(count) - 1);
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      file.Close();
      state.ResumeTiming();
      if (!file.Open()) state.SkipWithError("open failed");
    }
    const int wanted = second(random);
    ULONG index = 0;
    file.engine->Find(CComVariant(AuditFile::First() + COleDateTimeSpan(0, 0, 0, wanted)), &index);
    if (index != static_cast<ULONG>(wanted)) state.SkipWithError("found the wrong entry");
  }
  state.counters["entries"] = static_cast<double>(count);
}

void BM_FindAuditEntryByDate(benchmark::State& state) { FindRandomDates(state, File(), false); }
void BM_FindAuditEntryByDateCold(benchmark::State& state) { FindRandomDates(state, File(), true); }

// Each iteration closes the open file and opens it again; one of the two
// is timed. The file is open after either.
void OpenAgain(benchmark::State& state, bool timeOpen) {
  AuditFile& file = File();
  for (auto _ : state) {
    if (timeOpen) {
      state.PauseTiming();
      file.Close();
      state.ResumeTiming();
      if (!file.Open()) state.SkipWithError("open failed");
    } else {
      file.Close();
      state.PauseTiming();
      if (!file.Open()) state.SkipWithError("open failed");
      state.ResumeTiming();
    }
  }
  state.counters["entries"] = static_cast<double>(file.Count());
}

void BM_OpenAuditFile(benchmark::State& state) {
  OpenAgain(state, true);
  // The time of one open over the entries it holds, in seconds.
  state.counters["per_entry"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * state.counters["entries"].value,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_CloseAuditFile(benchmark::State& state) { OpenAgain(state, false); }

// --- the peers ------------------------------------------------------------------

double CpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double CpuSecondsOf(const std::function<void()>& work) {
  const double start = CpuSeconds();
  work();
  return CpuSeconds() - start;
}

// Peer time / our time over alternating trials, ours first in each.
constexpr char kPeerName[] = "SQLite WAL synchronous=FULL";

struct Trials {
  std::vector<double> ours, peer, ratios;
  void Add(double our_seconds, double peer_seconds) {
    ours.push_back(our_seconds);
    peer.push_back(peer_seconds);
    ratios.push_back(our_seconds > 0 ? peer_seconds / our_seconds : 0);
  }
  static double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
  }
  void Print(const char* what, const char* peer_name, double unit, const char* unit_name, const char* how) const {
    std::printf("%-34s median: ours %9.3f %s  %-7s %9.3f %s  ratio min %.3g median %.3g (%zu trials)\n", what,
                Median(ours) * unit, unit_name, peer_name, Median(peer) * unit, unit_name,
                *std::min_element(ratios.begin(), ratios.end()), Median(ratios), ratios.size());
    kelo::bench::PrintRatioLine(what, kPeerName, ratios, how);
  }
};

constexpr int kTrials = 9;
constexpr char kCpuTimed[] = "process CPU, both in this process, alternating trials";

// One row per entry with the texts an entry holds and its search date,
// indexed by that date; each insert is its own transaction, made durable in
// the write-ahead log.
class SqlitePeer {
 public:
  SqlitePeer(fs::path path, const kelo::protocol::AuditTexts& texts) : path_(std::move(path)), texts_(texts) {}
  ~SqlitePeer() { Close(); }
  bool Open() {
    if (sqlite3_open(path_.c_str(), &db_) != SQLITE_OK) return false;
    return Run("PRAGMA journal_mode=WAL") && Run("PRAGMA synchronous=FULL") &&
           Run("CREATE TABLE IF NOT EXISTS entry (number INTEGER PRIMARY KEY, date REAL, type TEXT, action TEXT,"
               " user TEXT, description TEXT, latest REAL)") &&
           Run("CREATE INDEX IF NOT EXISTS entry_latest ON entry (latest)") &&
           sqlite3_prepare_v2(db_, "INSERT INTO entry VALUES (NULL, ?1, ?2, ?3, ?4, ?5, ?1)", -1, &insert_,
                              nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "SELECT number FROM entry WHERE latest >= ?1 ORDER BY latest LIMIT 1", -1,
                              &find_, nullptr) == SQLITE_OK;
  }
  void Close() {
    sqlite3_finalize(insert_);
    sqlite3_finalize(find_);
    sqlite3_close(db_);
    insert_ = find_ = nullptr;
    db_ = nullptr;
  }
  bool Append(double date) {
    sqlite3_bind_double(insert_, 1, date);
    sqlite3_bind_text(insert_, 2, texts_.type.GetString(), -1, SQLITE_STATIC);
    sqlite3_bind_text(insert_, 3, texts_.action.GetString(), -1, SQLITE_STATIC);
    sqlite3_bind_text(insert_, 4, texts_.user.GetString(), -1, SQLITE_STATIC);
    sqlite3_bind_text(insert_, 5, texts_.description.GetString(), -1, SQLITE_STATIC);
    const bool done = sqlite3_step(insert_) == SQLITE_DONE;
    sqlite3_reset(insert_);
    return done;
  }
  // Up to entries rows, in one transaction.
  bool FillTo(ULONG entries) {
    if (!Run("BEGIN")) return false;
    for (ULONG k = 0; k < entries; ++k)
      if (!Append(k)) return false;
    return Run("COMMIT");
  }
  bool Find(double date) {
    sqlite3_bind_double(find_, 1, date);
    const bool found = sqlite3_step(find_) == SQLITE_ROW;
    sqlite3_reset(find_);
    return found;
  }

 private:
  bool Run(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  fs::path path_;
  const kelo::protocol::AuditTexts texts_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* find_ = nullptr;
};

// The open of the file with the first find in it, and its close, beside a
// database of as many rows opened, searched once and closed.
void CompareOpenAndClose(AuditFile& file, SqlitePeer& peer) {
  const ULONG count = file.Count();
  const COleDateTime wanted = AuditFile::First() + COleDateTimeSpan(0, 0, 0, static_cast<int>(count / 3));
  Trials open, close;
  for (int trial = 0; trial < kTrials; ++trial) {
    file.Close();
    const double our_open = CpuSecondsOf([&] {
      ULONG index = 0;
      if (!file.Open() || file.engine->Find(CComVariant(wanted), &index) != S_OK) std::printf("open failed\n");
    });
    const double our_close = CpuSecondsOf([&] { file.Close(); });
    peer.Close();
    const double peer_open = CpuSecondsOf([&] {
      if (!peer.Open() || !peer.Find(count / 3)) std::printf("the database could not be searched\n");
    });
    const double peer_close = CpuSecondsOf([&] { peer.Close(); });
    peer.Open();
    open.Add(our_open, peer_open);
    close.Add(our_close, peer_close);
  }
  file.Open();
  open.Print("open and first find", "sqlite", 1e3, "ms", kCpuTimed);
  close.Print("close", "sqlite", 1e3, "ms", kCpuTimed);
}

void CompareDurableAppends(AuditFile& file, SqlitePeer& peer) {
  constexpr int kAppends = 20;
  Trials time, bytes;
  // Neither side pays for what its fill left unwritten.
  file.Settle();
  for (const char* name : {"peer.sqlite", "peer.sqlite-wal"}) AuditFile::SettleFile(file.dir / name);
  kelo::stg::testing::SetDurableWrites(true);
  for (int trial = 0; trial < kTrials; ++trial) {
    std::uint64_t before = kelo::bench::BytesWritten();
    const double ours = CpuSecondsOf([&] {
      for (int k = 0; k < kAppends; ++k) file.Append();
    });
    const double our_bytes = static_cast<double>(kelo::bench::BytesWritten() - before) / kAppends;
    before = kelo::bench::BytesWritten();
    const double theirs = CpuSecondsOf([&] {
      for (int k = 0; k < kAppends; ++k) peer.Append(45292.0 + trial * kAppends + k);
    });
    const double peer_bytes = static_cast<double>(kelo::bench::BytesWritten() - before) / kAppends;
    time.Add(ours / kAppends, theirs / kAppends);
    bytes.Add(our_bytes, peer_bytes);
  }
  kelo::stg::testing::SetDurableWrites(false);
  time.Print("durable append", "sqlite", 1e6, "us", kCpuTimed);
  bytes.Print("bytes per durable append", "sqlite", 1, "B ",
              "bytes handed to the file system, not a time, alternating trials");
}

void CompareWithPeers() {
  AuditFile& file = File();
  std::printf("\nBeside the peer at %lu entries (CPU time, peer / ours):\n", static_cast<unsigned long>(file.Count()));
  SqlitePeer peer(file.dir / "peer.sqlite", file.texts);
  if (!peer.Open() || !peer.FillTo(file.Count())) {
    std::printf("the peer database could not be made\n");
    return;
  }
  CompareOpenAndClose(file, peer);
  CompareDurableAppends(file, peer);
  peer.Close();
  fs::remove(file.dir / "peer.sqlite");
}

// The peer is set beside the file of 100,000 entries, between the sizes,
// once; the file then grows on.
void BM_CompareWithSqlite(benchmark::State& state) {
  for (auto _ : state) CompareWithPeers();
}

// The sizes the file grows through; an append's time and an open's
// per_entry at each show how the cost of an entry grows with the file.
constexpr long kSizes[] = {1000L, 10000L, 100000L, 1000000L};
constexpr long kPeerSize = 100000L;

}  // namespace

int main(int argc, char** argv) {
  // One file grows through the sizes, so the benchmarks run in this order;
  // the largest, about 3 GB, takes two to three minutes to fill without the
  // disk.
  for (long entries : kSizes) {
    benchmark::RegisterBenchmark("BM_AppendAuditEntry", BM_AppendAuditEntry)
        ->Args({entries, 0})
        ->ArgNames({"entries", "durable"})
        ->Iterations(1000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_AppendAuditEntry", BM_AppendAuditEntry)
        ->Args({entries, 1})
        ->ArgNames({"entries", "durable"})
        ->Iterations(200)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_FindAuditEntryByDate", BM_FindAuditEntryByDate)
        ->Iterations(20000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_FindAuditEntryByDateCold", BM_FindAuditEntryByDateCold)
        ->Iterations(10)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_OpenAuditFile", BM_OpenAuditFile)->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CloseAuditFile", BM_CloseAuditFile)->Iterations(5)->Unit(benchmark::kMillisecond);
    if (entries == kPeerSize)
      benchmark::RegisterBenchmark("BM_CompareWithSqlite", BM_CompareWithSqlite)->Iterations(1);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
