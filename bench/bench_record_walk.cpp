// A record collection walking the records folder (KELO_BENCH_FILES record
// files, 10,000 by default, in folders of 100) with GetFirst and GetNext,
// beside `find -name '*.vsf'` listing the same tree, in the same run; and
// one call of a served record collection's server over the local socket.
// The records open as one storage: what is timed is the walk, the filter's
// path checks and the record objects, not the record windows.
//
//   bench_record_walk --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/find_peer.h"
#include "bench/growth_line.h"
#include "bench/paired_timing.h"
#include "frame/automation/pramix_server.h"
#include "frame/automation/pramix_support.h"
#include "frame/automation/record_host.h"
#include "frame/automation/server_handler.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/remote/client.h"
#include "platform/com/remote/server.h"
#include "platform/sys/testing/temp_folder.h"

namespace {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace fs = std::filesystem;
using kelo::automation::IRecordHost;

constexpr int kFilesPerFolder = 100;

int FileCount() {
  const char* text = ::getenv("KELO_BENCH_FILES");
  const int count = text != nullptr ? std::atoi(text) : 0;
  return count > 0 ? count : 10000;
}

// count files in folders of kFilesPerFolder below the folder.
void MakeTree(const fs::path& folder, int count) {
  for (int i = 0; i < count; ++i) {
    std::string name = "f";
    name += std::to_string(i / kFilesPerFolder);
    const fs::path sub = folder / name;
    fs::create_directories(sub);
    std::ofstream(sub / ("cycle-" + std::to_string(i) + ".vsf")).put('x');
  }
}

const fs::path& Tree() {
  static kelo::sys::testing::TempFolder folder("kelo_bench_walk");
  static const bool made = [] {
    MakeTree(folder.path(), FileCount());
    return true;
  }();
  (void)made;
  return folder.path();
}

// Every file is the same record, open at once.
class CBenchHost : public IRecordHost {
 public:
  explicit CBenchHost(fs::path folder = Tree()) : folder_(std::move(folder)) {
    record_ = CKeloStorage::CreateTemporary(1);
    record_.CreateStorage("Device").SetClass(kelo::automation::kDeviceClass);
  }
  CString GetRecordsFolder() const override { return CString(folder_.c_str()); }
  CKeloStorage FindOpenRecord(const CString&) const override { return record_; }
  CKeloStorage OpenRecordDocument(const CString&) override { return record_; }
  CKeloStorage ReadRecordFile(const CString&) const override { return record_; }
  CString GetRecordFileName(const CKeloStorage&) const override { return CString(); }
  CString GetDeviceFolder(const CKeloStorage&, int) const override { return CString(); }
  CKeloStorage GetUsers() const override { return CKeloStorage(); }
  bool AuditRecordChange(const CKeloStorage&, ULONG, const VARIANT&, const VARIANT&) override { return true; }
  void Post(std::function<void()>) override {}
  bool PostRecordCommand(const CString&, UINT) override { return false; }
  bool WritePdf(const CString&) override { return false; }
  std::vector<std::pair<CString, bool>> OpenRecords() const override { return {}; }
  std::vector<std::uint8_t> GetThumbnail(const CString&) const override { return {}; }
  void ReportRecordEvent(const CKeloStorage&, LONG) override {}
  bool PostRelease(const CString&, CManagedObjectPtr<kelo::automation::CPramixHandler>) override { return false; }

 private:
  fs::path folder_;
  CKeloStorage record_;
};

// The hub's orders work over no engines here.
kelo::automation::EngineOrderContext NoOrderContext() {
  static const kelo::app::CEngineServices none{};
  return {none};
}

double g_walk_seconds = 0;

// The record collection of a server whose records folder is the folder.
class Collection {
 public:
  explicit Collection(const fs::path& folder)
      : hub_(MakeManaged<kelo::app::CPramixServerHandler>(std::make_shared<CBenchHost>(folder), NoOrderContext())) {
    CComPtr<kelo::automation::CComPramixServer> server =
        MakeComObject<kelo::automation::CComPramixServer>(hub_.Get());
    CComPtr<IDispatch> dispatch;
    server->GetRecords(CComVariant(), &dispatch);
    if (dispatch) dispatch->QueryInterface(kelo::automation::IPramixRecords::kIid, reinterpret_cast<void**>(&records_));
  }

  // The records GetFirst and GetNext hand out, one by one.
  std::size_t Walk() {
    std::size_t found = 0;
    if (!records_) return found;
    CComPtr<IDispatch> record;
    records_->GetFirst(CComVariant(0), &record);
    while (record) {
      ++found;
      record = nullptr;
      records_->GetNext(&record);
    }
    return found;
  }

 private:
  CManagedObjectPtr<kelo::app::CPramixServerHandler> hub_;
  CComPtr<kelo::automation::IPramixRecords> records_;
};

void BM_CollectionWalk(benchmark::State& state) {
  Collection collection(Tree());
  std::size_t found = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) found = collection.Walk();
  g_walk_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                   static_cast<double>(state.iterations());
  if (found != static_cast<std::size_t>(FileCount())) state.SkipWithError("not every record was walked");
  state.counters["paths/s"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CollectionWalk)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FindNameVsf(benchmark::State& state) {
  kelo::bench::RunFindPeer(state, "find '" + Tree().string() + "' -name '*.vsf'", g_walk_seconds);
}
BENCHMARK(BM_FindNameVsf)->Unit(benchmark::kMillisecond)->UseRealTime();

// The walk over trees of 1,000, 10,000 and 100,000 files, in turn in each
// trial: the cost per record at each size, in wall time (the walk waits on
// more than its thread's CPU).
void BM_CollectionWalkGrowth(benchmark::State& state) {
  constexpr int kTrials = 3;
  kelo::sys::testing::TempFolder folder("kelo_bench_walk_growth");
  std::vector<std::pair<std::unique_ptr<Collection>, int>> sizes;
  for (const int count : {1000, 10000, 100000}) {
    const fs::path tree = folder.path() / std::to_string(count);
    MakeTree(tree, count);
    sizes.emplace_back(std::make_unique<Collection>(tree), count);
  }
  kelo::bench::GrowthRoad road("record collection walk", "record");
  for (auto _ : state) {
    for (int trial = 0; trial < kTrials; ++trial) {
      for (const auto& [collection, count] : sizes) {
        const double start = kelo::bench::WallSeconds();
        if (collection->Walk() != static_cast<std::size_t>(count)) state.SkipWithError("not every record was walked");
        road.Add(count, kelo::bench::WallSeconds() - start);
      }
    }
  }
  road.SetCounters(state);
  road.Print("wall clock, GetFirst and GetNext to the last record");
}
BENCHMARK(BM_CollectionWalkGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);

// GetMode of a served server: one dispatch call over the socket.
void BM_ServerInvokeOverTheSocket(benchmark::State& state) {
  kelo::sys::testing::TempFolder folder("kelo_bench_walk_socket");
  const std::string path = (folder.path() / "kelo" / "automation").string();
  auto hub = MakeManaged<kelo::app::CPramixServerHandler>(std::make_shared<CBenchHost>(), NoOrderContext());
  kelo::com::remote::RemoteServer served(path, ::getuid(), [&](const GUID& clsid) -> CComPtr<IDispatch> {
    if (clsid != kelo::automation::CLSID_ComPramixServer) return nullptr;
    CComPtr<IDispatch> server;
    MakeComObject<kelo::automation::CComPramixServer>(hub.Get())
        ->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&server));
    return server;
  });
  if (FAILED(served.Start())) {
    state.SkipWithError("no socket");
    return;
  }
  auto client = kelo::com::remote::RemoteClient::Connect(path);
  auto created = client ? client->Create(kelo::automation::CLSID_ComPramixServer) : std::nullopt;
  if (!created || created->hr != S_OK) {
    state.SkipWithError("no server");
    return;
  }
  for (auto _ : state) {
    auto reply = client->Invoke(created->handle, 2, DISPATCH_METHOD, {});
    benchmark::DoNotOptimize(reply);
  }
  client.reset();
  served.Stop();
}
BENCHMARK(BM_ServerInvokeOverTheSocket)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  ::setenv("KELO_REGISTRY_DIR", KELO_BUILD_REGISTRY_DIR, 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
