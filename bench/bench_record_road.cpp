// The frame's record road: from the devices engine's OnNewRecord (a
// dispatch call into the devices sink, as the engine makes it) to a record
// file that is named, created, filled, committed and taken off the queue
// by the main window; eight devices at once and one record alone. Beside
// it, the storage layer alone writing the same records to files of its own
// naming.
//
//   bench_record_road --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "corelib/storage_client/kelo_property.h"
#include "corelib/storage_client/kelo_storage.h"
#include "engines/devices/engine_devices_interfaces.h"
#include "frame/app/kelo_app.h"
#include "frame/app/sink_devices.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/temporary_profile.h"
#include "store/kelo_store_device.h"

namespace {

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
    sink = MakeComObject<CSinkDevices>();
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

void BM_RecordRoad(benchmark::State& state) {
  Road& road = TheRoad();
  const CKeloStorage& device = road.devices[state.thread_index() % kDevices];
  for (auto _ : state) {
    CKeloStorage record = NewRecord(*road.sink, device);
    if (!record.IsValid()) {
      state.SkipWithError("no record");
      break;
    }
    Fill(record);
    Drain(*road.sink);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RecordRoad)->Name("record_road/one_record")->Threads(1)->UseRealTime();
BENCHMARK(BM_RecordRoad)->Name("record_road/eight_devices")->Threads(kDevices)->UseRealTime();

// The same records written by the storage layer alone.
void BM_StorageAlone(benchmark::State& state) {
  Road& road = TheRoad();
  static std::atomic<int> counter{0};
  const fs::path folder = road.profile.root() / ("alone-" + std::to_string(state.thread_index()));
  fs::create_directories(folder);
  for (auto _ : state) {
    const fs::path path = folder / (std::to_string(counter++) + ".vsf");
    CKeloStorage record = CKeloStorage::CreateFile(path.c_str(), smfSingleWriterMultiReader);
    if (!record.IsValid()) {
      state.SkipWithError("no file");
      break;
    }
    Fill(record);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StorageAlone)->Name("storage_alone/one_record")->Threads(1)->UseRealTime();
BENCHMARK(BM_StorageAlone)->Name("storage_alone/eight_writers")->Threads(kDevices)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
