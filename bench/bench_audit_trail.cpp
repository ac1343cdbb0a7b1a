// The audit trail as it grows. Every Add commits its entry, and appending
// should cost the same in a file of 100,000 entries as in a new one: the
// timed appends at each size are measured without the disk (the format
// engine) and with it (fdatasync before and after each header); bytes_per_add
// is what each commit hands to the file system. Finding the first entry of
// a date reads about log2(n) entries the first time (cold) and looks up kept
// dates after.
//
//   bench_audit_trail --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "corelib/storage_client/kelo_property.h"
#include "corelib/storage_client/kelo_storage.h"
#include "engines/protocol/com_engine_protocol.h"
#include "engines/protocol/protocol_ids.h"
#include "engines/protocol/protocol_texts.h"
#include "platform/stg/testing/durability.h"
#include "bench/bytes_written.h"

namespace {

namespace fs = std::filesystem;

// One audit file for the whole run, filled step by step by the appends.
struct AuditFile {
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
    Reopen();
  }
  ~AuditFile() {
    company = CKeloStorage();
    engine->Close();
    engine.Release();
    fs::remove_all(dir);
  }
  // A new engine over the file: nothing of it is kept in memory yet.
  void Reopen() {
    if (engine) engine->Close();
    engine = MakeComObject<CComEngineProtocol>();
    // One entry a second from a fixed start, so dates are known to the finds.
    engine->SetClock([this] { return First() + COleDateTimeSpan(0, 0, 0, static_cast<int>(written++)); });
    engine->Open(CComVariant(path.c_str()));
  }
  static COleDateTime First() { return COleDateTime(2024, 1, 1, 0, 0, 0); }
  bool Append() {
    return engine->Add(nullptr, object, 5, CComVariant(company.GetDispatch()), CComVariant(), nullptr) == S_OK;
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

  fs::path dir;
  fs::path path;
  CComPtr<CComEngineProtocol> engine;
  CKeloStorage company;
  CComBSTR object{kelo::protocol::kObjectCompany};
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
  kelo::stg::testing::SetDurableWrites(state.range(1) != 0);
  const std::uint64_t before = kelo::bench::BytesWritten();
  for (auto _ : state)
    if (!file.Append()) state.SkipWithError("append failed");
  kelo::stg::testing::SetDurableWrites(false);
  state.counters["entries"] = static_cast<double>(file.Count());
  state.counters["bytes_per_add"] =
      static_cast<double>(kelo::bench::BytesWritten() - before) / static_cast<double>(state.iterations());
}

void FindRandomDates(benchmark::State& state, AuditFile& file, bool cold) {
  const ULONG count = file.Count();
  std::mt19937 random(7);
  std::uniform_int_distribution<int> second(0, static_cast<int>(count) - 1);
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      file.Reopen();
      state.ResumeTiming();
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

}  // namespace

int main(int argc, char** argv) {
  // One file grows through the sizes, so the benchmarks run in this order.
  for (long entries : {1000L, 10000L, 100000L}) {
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
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
