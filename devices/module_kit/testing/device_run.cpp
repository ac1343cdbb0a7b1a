#include "devices/module_kit/testing/device_run.h"

#include <atomic>
#include <fstream>
#include <functional>

#include "contracts/device_ids.h"
#include "contracts/device_interfaces.h"
#include "contracts/parser_interfaces.h"
#include "devices/framework/testing/test_sink.h"
#include "platform/com/class_factory.h"
#include "platform/sys/testing/wait_for.h"
#include "store/kelo_store_record.h"

namespace kelo::devices::kit::testing {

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
RunResult RunDevice(const CLSID& module, const CKeloStorage& device, RunResult result,
                    const std::function<bool(const std::atomic<int>& asked)>& input) {
  CComPtr<IDevice> object;
  if (FAILED(kelo::com::CreateInstance(module, object)) || !object) return result;
  CKeloStorage record;
  // Set by the device's thread, read by the test's.
  std::atomic<int> asked = 0;
  std::atomic<bool> filed = false;
  const std::string path = result.record_path;
  CComPtr<CTestSink> host = MakeComObject<CTestSink>(DIID__IDeviceEvents, [&](DISPID id, DISPPARAMS* params) {
    if (id != DISPID_DEVICE_EVENTS_ON_NEW_RECORD || params->cArgs != 2) return;
    ++asked;
    if (filed) return;
    record = CKeloStorage::CreateFile(path.c_str(), smfSingleWriter);
    record.SetClass(CKeloStoreRecord::GetClassId());
    *params->rgvarg[1].ppdispVal = record.GetDispatch();
    (*params->rgvarg[1].ppdispVal)->AddRef();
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
  record = CKeloStorage();
  return result;
}

}  // namespace

RunResult RunWithFile(const CLSID& module, const CKeloStorage& device, const fs::path& folder,
                      const std::string& file_name, const std::string& bytes) {
  RunResult result;
  result.record_path = (folder / "record.vsf").string();
  const fs::path incoming = folder / "in";
  fs::create_directories(incoming);
  device.GetStorage(kClassConnection)
      .GetStorage(kClassFileParameters)
      .CreateProperty(kMainPath)
      .SetValueString(incoming.c_str(), false, true);
  return RunDevice(module, device, result, [&](const std::atomic<int>& asked) {
    // Written beside the folder and moved in, so that the transport reads it whole.
    const fs::path staged = folder / file_name;
    std::ofstream(staged, std::ios::binary) << bytes;
    fs::rename(staged, incoming / file_name);
    return kelo::sys::testing::WaitFor([&] { return asked > 0 && !fs::exists(incoming / file_name); });
  });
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
