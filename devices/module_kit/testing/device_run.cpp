#include "devices/module_kit/testing/device_run.h"

#include <atomic>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_interfaces.h"
#include "platform/contracts/parser_interfaces.h"
#include "devices/framework/testing/test_sink.h"
#include "platform/com/class_factory.h"
#include "platform/sys/testing/wait_for.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreRecord;

namespace kelo::devices::kit::testing {

using kelo::parsers::IParser;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;

namespace {

namespace fs = std::filesystem;

constexpr ULONG kMainPath = 6;
constexpr ULONG kSerialPort = 4;

}  // namespace

bool UseParser(const CKeloStorage& device, const GUID& parser) {
  CComPtr<IParser> object;
  if (FAILED(kelo::com::CreateInstance(parser, object)) || !object) return false;
  device.RemoveStorage(kClassParser);
  return SUCCEEDED(object->WriteParserInfo(device.GetDispatch()));
}

namespace {

// Creates and connects the device, runs `input` while it is connected and
// files its first new record at `result.record_path` (later ones get no
// storage). `input` answers whether the device took its input; it is handed
// how many records the device has asked for so far.
// With `every`, each new record is filed, at the path `every` names for it,
// and the paths are listed there.
RunResult RunDevice(const CLSID& module, const CKeloStorage& device, RunResult result,
                    const std::function<bool(const std::atomic<int>& asked)>& input,
                    std::vector<std::string>* every = nullptr) {
  CComPtr<IDevice> object;
  if (FAILED(kelo::com::CreateInstance(module, object)) || !object) return result;
  std::vector<CKeloStorage> records;
  // Set by the device's thread, read by the test's.
  std::atomic<int> asked = 0;
  std::atomic<bool> filed = false;
  const std::string path = result.record_path;
  CComPtr<CTestSink> host = MakeComObject<CTestSink>(DIID__IDeviceEvents, [&](DISPID id, DISPPARAMS* params) {
    if (id != DISPID_DEVICE_EVENTS_ON_NEW_RECORD || params->cArgs != 2) return;
    const int number = ++asked;
    if (filed && every == nullptr) return;
    const std::string file = every != nullptr ? (fs::path(path).parent_path() /
                                                 ("record-" + std::to_string(number) + ".vsf")).string()
                                              : path;
    CKeloStorage& record = records.emplace_back(CKeloStorage::CreateFile(file.c_str(), smfSingleWriter));
    record.SetClass(CKeloStoreRecord::GetClassId());
    *params->rgvarg[1].ppdispVal = record.GetDispatch();
    (*params->rgvarg[1].ppdispVal)->AddRef();
    if (every != nullptr) every->push_back(file);
    filed = true;
  });
  if (host->Advise(object.Get()) == 0) return result;
  result.create = object->Create(device.GetDispatch());
  result.connect = SUCCEEDED(result.create) ? object->Connect() : E_FAIL;
  if (SUCCEEDED(result.connect)) {
    result.consumed = input(asked);
    object->Disconnect();
  }
  host->Unadvise();
  object = nullptr;
  result.filed = filed;
  records.clear();
  return result;
}

// The folder below `folder` that the device's file transport watches.
fs::path WatchFolder(const CKeloStorage& device, const fs::path& folder) {
  const fs::path incoming = folder / "in";
  fs::create_directories(incoming);
  device.GetStorage(kClassConnection)
      .GetStorage(kClassFileParameters)
      .CreateProperty(kMainPath)
      .SetValueString(incoming.c_str(), false, true);
  return incoming;
}

// Written beside the folder and moved in, so that the transport reads it whole.
void DropFile(const fs::path& folder, const fs::path& incoming, const std::string& name, const std::string& bytes) {
  const fs::path staged = folder / name;
  std::ofstream(staged, std::ios::binary) << bytes;
  fs::rename(staged, incoming / name);
}

}  // namespace

RunResult RunWithFile(const CLSID& module, const CKeloStorage& device, const fs::path& folder,
                      const std::string& file_name, const std::string& bytes) {
  RunResult result;
  result.record_path = (folder / "record.vsf").string();
  const fs::path incoming = WatchFolder(device, folder);
  return RunDevice(module, device, result, [&](const std::atomic<int>& asked) {
    DropFile(folder, incoming, file_name, bytes);
    return kelo::sys::testing::WaitFor([&] { return asked > 0 && !fs::exists(incoming / file_name); });
  });
}

FilesRunResult RunWithFiles(const CLSID& module, const CKeloStorage& device, const fs::path& folder,
                            const std::vector<std::pair<std::string, std::string>>& files, int expected_records) {
  RunResult run;
  run.record_path = (folder / "record.vsf").string();
  const fs::path incoming = WatchFolder(device, folder);
  FilesRunResult result;
  run = RunDevice(module, device, run, [&](const std::atomic<int>& asked) {
    for (const auto& file : files) {
      // Named, not bound: clang before 16 cannot capture a structured binding in a lambda.
      const std::string& name = file.first;
      DropFile(folder, incoming, name, file.second);
      if (!kelo::sys::testing::WaitFor([&] { return !fs::exists(incoming / name); })) return false;
    }
    return kelo::sys::testing::WaitFor([&] { return asked >= expected_records; });
  }, &result.record_paths);
  result.create = run.create;
  result.connect = run.connect;
  result.consumed = run.consumed;
  return result;
}

RunResult RunWithSerial(const CLSID& module, const CKeloStorage& device, const fs::path& folder,
                        const std::string& port, const std::function<bool(int asked)>& finished) {
  device.GetStorage(kClassConnection)
      .GetStorage(kClassSerialParameters)
      .CreateProperty(kSerialPort)
      .SetValueString(port.c_str(), false, true);
  return RunWithConnection(module, device, folder, finished);
}

RunResult RunWithConnection(const CLSID& module, const CKeloStorage& device, const fs::path& folder,
                            const std::function<bool(int asked)>& finished) {
  RunResult result;
  result.record_path = (folder / "record.vsf").string();
  return RunDevice(module, device, result, [&](const std::atomic<int>& asked) {
    return kelo::sys::testing::WaitFor([&] { return finished(asked); });
  });
}

}  // namespace kelo::devices::kit::testing
