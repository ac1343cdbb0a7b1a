// The audit trail as it grows: appending an entry should cost the same in a
// file of 100,000 entries as in a new one, and finding the first entry of a
// date among them should read about log2(n) entries.
//
//   bench_audit_trail --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <random>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "corelib/storage_client/kelo_property.h"
#include "corelib/storage_client/kelo_storage.h"
#include "engines/protocol/com_engine_protocol.h"
#include "engines/protocol/protocol_ids.h"
#include "platform/stg/testing/durability.h"

namespace {

namespace fs = std::filesystem;

// One audit file for the whole run, filled step by step by the appends.
struct AuditFile {
  AuditFile() {
    kelo::stg::testing::SetDurableWrites(false);
    ::setenv("KELO_REGISTRY_DIR", KELO_BUILD_REGISTRY_DIR, 0);
    char pattern[] = "/tmp/kelo_bench_audit_XXXXXX";
    dir = ::mkdtemp(pattern);
    engine = MakeComObject<CComEngineProtocol>();
    // One entry a second from a fixed start, so dates are known to the finds.
    engine->SetClock([this] { return First() + COleDateTimeSpan(0, 0, 0, static_cast<int>(written++)); });
    engine->Open(CComVariant((dir / "audit.vpl").c_str()));
    // A company listed as a new object: an entry with a description.
    company = CKeloStorage::CreateTemporary(1);
    CKeloProperty name = company.CreateProperty(4);
    name.SetName("Name");
    name.SetValueString("Clinic", false, true);
  }
  ~AuditFile() {
    company = CKeloStorage();
    engine->Close();
    engine.Release();
    fs::remove_all(dir);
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

  fs::path dir;
  CComPtr<CComEngineProtocol> engine;
  CKeloStorage company;
  CComBSTR object{kelo::protocol::kObjectCompany};
  long written = 0;
};

AuditFile& File() {
  static AuditFile file;
  return file;
}

// Entries are appended until the file holds state.range(0); the timed
// appends are the last 1,000 of them.
void BM_AppendAuditEntry(benchmark::State& state) {
  AuditFile& file = File();
  const ULONG target = static_cast<ULONG>(state.range(0));
  constexpr ULONG kTimed = 1000;
  while (file.Count() + kTimed < target)
    if (!file.Append()) state.SkipWithError("append failed");
  for (auto _ : state)
    if (!file.Append()) state.SkipWithError("append failed");
  state.counters["entries"] = static_cast<double>(file.Count());
}
BENCHMARK(BM_AppendAuditEntry)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_FindAuditEntryByDate(benchmark::State& state) {
  AuditFile& file = File();
  const ULONG count = file.Count();
  std::mt19937 random(7);
  std::uniform_int_distribution<int> second(0, static_cast<int>(count) - 1);
  for (auto _ : state) {
    const int wanted = second(random);
    ULONG index = 0;
    file.engine->Find(CComVariant(AuditFile::First() + COleDateTimeSpan(0, 0, 0, wanted)), &index);
    if (index != static_cast<ULONG>(wanted)) state.SkipWithError("found the wrong entry");
  }
  state.counters["entries"] = static_cast<double>(count);
}
BENCHMARK(BM_FindAuditEntryByDate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
