// The frame's record road: from the devices engine's OnNewRecord (a
// dispatch call into the devices sink, as the engine makes it) to a record
// file that is named, created, filled, committed and taken off the queue
// by the main window; eight devices at once and one record alone. Beside
// it, the storage layer alone writing the same records to files of its own
// naming. "record_road/beside_storage" runs the two in turn, a round of
// each per iteration with the same number of threads, and prints their
// records per second and "ratio", the road's rate over the storage
// layer's; the goal for eight devices is at least 0.7.
//
//   bench_record_road --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "bench/ratio_line.h"
#include "platform/atl/ccomvariant.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "engines/devices/engine_devices_interfaces.h"
#include "frame/app/kelo_app.h"
#include "frame/app/sink_devices.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/temporary_profile.h"
#include "store/kelo_store_device.h"

using kelo::store::CKeloStoreDevice;

namespace {

using kelo::storage::smfSingleWriter;
using kelo::storage::smfSingleWriterMultiReader;
using kelo::corelib::CKeloStorage;

namespace fs = std::filesystem;
using namespace kelo::app;

constexpr int kDevices = 8;
constexpr int kProperties = 40;

// The application with its engines on a profile of its own, for the whole run.
struct Road {
  Road() {
    app.SetCommandBus(&bus);
    app.SetRegistryKeys();
    app.CreateEngineHost();
    app.GetEngines()->BootUp();
    sink = MakeComObject<CSinkDevices>(app.Engines(), app.Window(), app.GetProductVersion(nullptr));
    for (int n = 0; n < kDevices; ++n) {
      CKeloStorage device = CKeloStorage::CreateTemporary(smfSingleWriter);
      device.SetClass(CKeloStoreDevice::GetClassId());
      CKeloStoreDevice(device).SetFolderGuid(("bench-device-" + std::to_string(n)).c_str(), false);
      devices.push_back(device);
    }
  }
  ~Road() {
    while (sink->PopRecord()) {
    }
    sink = nullptr;
    app.GetEngines()->ShutDown();
    app.ReleaseEngineHost();
  }

  testing::TemporaryProfile profile;
  testing::FakeCommandBus bus;
  CKeloApp app;
  CComPtr<CSinkDevices> sink;
  std::vector<CKeloStorage> devices;
};

Road& TheRoad() {
  static Road* road = new Road;
  return *road;
}

// What a device writes into a record during a short cycle.
void Fill(const CKeloStorage& record) {
  CKeloStorage data = record.CreateStorage("0020.ProcessData");
  for (ULONG id = 4; id < 4 + kProperties; ++id) data.CreateProperty(id).SetValueULong(id * 7, false, true);
  record.Commit();
}

// OnNewRecord as the devices engine fires it.
CKeloStorage NewRecord(CSinkDevices& sink, const CKeloStorage& device) {
  IDispatch* answer = nullptr;
  VARIANT arguments[2];
  arguments[0].vt = VT_DISPATCH;  // the device, last first
  arguments[0].pdispVal = device.GetDispatch();
  arguments[1].vt = VT_BYREF | VT_DISPATCH;
  arguments[1].ppdispVal = &answer;
  DISPPARAMS params{arguments, nullptr, 2, 0};
  sink.Invoke(kelo::devices_engine::DISPID_DEVICE_ENGINE_EVENTS_ON_NEW_RECORD, GUID_NULL, 0, DISPATCH_METHOD, &params,
              nullptr, nullptr, nullptr);
  CKeloStorage record(answer);
  if (answer) answer->Release();
  return record;
}

// The main window's side: take what is queued.
std::mutex g_drain;
void Drain(CSinkDevices& sink) {
  std::lock_guard hold(g_drain);
  while (sink.PopRecord()) {
  }
}

// One record through the road for a device; false when none came.
bool RoadRecord(Road& road, int device) {
  CKeloStorage record = NewRecord(*road.sink, road.devices[device % kDevices]);
  if (!record.IsValid()) return false;
  Fill(record);
  Drain(*road.sink);
  return true;
}

// One record written by the storage layer alone, in a folder of the writer's.
bool StorageRecord(Road& road, int writer) {
  static std::atomic<int> counter{0};
  const fs::path folder = road.profile.root() / ("alone-" + std::to_string(writer));
  fs::create_directories(folder);
  const fs::path path = folder / (std::to_string(counter++) + ".vsf");
  CKeloStorage record = CKeloStorage::CreateFile(path.c_str(), smfSingleWriterMultiReader);
  if (!record.IsValid()) return false;
  Fill(record);
  return true;
}

// The wall time of `threads` threads writing `each` records at once; false
// in *ok when a record failed.
template <typename Write>
double Round(int threads, int each, Write write, bool* ok) {
  std::atomic<bool> failed{false};
  std::vector<std::thread> writers;
  const auto start = std::chrono::steady_clock::now();
  for (int t = 0; t < threads; ++t)
    writers.emplace_back([&, t] {
      for (int n = 0; n < each; ++n)
        if (!write(t)) failed = true;
    });
  for (std::thread& writer : writers) writer.join();
  *ok = !failed;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_RecordRoad(benchmark::State& state) {
  Road& road = TheRoad();
  for (auto _ : state) {
    if (!RoadRecord(road, state.thread_index())) {
      state.SkipWithError("no record");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RecordRoad)->Name("record_road/one_record")->Threads(1)->UseRealTime();
BENCHMARK(BM_RecordRoad)->Name("record_road/eight_devices")->Threads(kDevices)->UseRealTime();

void BM_RoadBesideStorage(benchmark::State& state) {
  Road& road = TheRoad();
  const int threads = static_cast<int>(state.range(0));
  constexpr int kEach = 20;
  double road_seconds = 0;
  double storage_seconds = 0;
  std::vector<double> ratios;
  for (auto _ : state) {
    bool road_ok = false;
    bool storage_ok = false;
    const double road_run = Round(threads, kEach, [&](int t) { return RoadRecord(road, t); }, &road_ok);
    const double storage_run = Round(threads, kEach, [&](int t) { return StorageRecord(road, t); }, &storage_ok);
    road_seconds += road_run;
    storage_seconds += storage_run;
    if (road_run > 0) ratios.push_back(storage_run / road_run);
    if (!road_ok || !storage_ok) {
      state.SkipWithError(road_ok ? "no file" : "no record");
      return;
    }
  }
  const double records = static_cast<double>(state.iterations()) * threads * kEach;
  state.counters["road/s"] = records / road_seconds;
  state.counters["storage/s"] = records / storage_seconds;
  state.counters["ratio"] = storage_seconds / road_seconds;
  kelo::bench::SetRatioSpread(state, ratios);
  kelo::bench::LabelPair(state, "the storage layer alone", "wall clock of a round, both in this process");
}
BENCHMARK(BM_RoadBesideStorage)->Name("record_road/beside_storage")->Arg(1)->Arg(kDevices)->Iterations(5)
    ->UseRealTime()->Unit(benchmark::kMillisecond);

// The same records written by the storage layer alone.
void BM_StorageAlone(benchmark::State& state) {
  Road& road = TheRoad();
  for (auto _ : state) {
    if (!StorageRecord(road, state.thread_index())) {
      state.SkipWithError("no file");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StorageAlone)->Name("storage_alone/one_record")->Threads(1)->UseRealTime();
BENCHMARK(BM_StorageAlone)->Name("storage_alone/eight_writers")->Threads(kDevices)->UseRealTime();

}  // namespace

KELO_BENCH_MAIN();
