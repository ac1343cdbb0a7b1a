// A "Blaue Serie" run by the devices engine as the system runs it (engine,
// module, file transport and Lautenschläger parser from the registry), the
// engine driven by name as a late-bound client drives it: a printout dropped
// into the device's folder becomes a record file holding the cycle and a copy
// of the device.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "contracts/device_ids.h"
#include "contracts/engine_ids.h"
#include "contracts/engine_interfaces.h"
#include "devices/framework/testing/test_sink.h"
#include "devices/lautenschlaeger/lautenschlaeger_models.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/com/class_factory.h"
#include "platform/com/guid_text.h"
#include "platform/sys/testing/wait_for.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_record.h"

namespace {

namespace fs = std::filesystem;
namespace format = kelo::record_format;
using format::Section;
using format::SectionClass;

constexpr const char* kBlaueSerie = "{927EE4A7-343D-48BB-9A1A-186D78F16826}";
constexpr ULONG kFileMainPath = 6;
// The engine's event interface and its new-record event, as its clients know them.
constexpr const char* kEngineDevicesEvents = "{6E5ED0BE-B524-4D6D-953D-FB0C0C82C5C1}";
constexpr DISPID kOnNewRecord = 1;

class LautenschlaegerRun : public kelo::devices::shell::testing::ShellModuleFixture<CComDeviceLautenschlaegerGeneric> {
 protected:
  void SetUp() override {
    ShellModuleFixture::SetUp();
    ASSERT_EQ(kelo::com::CreateInstance(kelo::devices_engine::CLSID_ComEngineDevices, engine_), S_OK);
  }
  void TearDown() override {
    if (sink_) sink_->Unadvise();
    if (engine_) engine_->ShutDown();
    engine_ = nullptr;
  }

  // One of the engine's operations on the device list, called by name.
  HRESULT Call(const char16_t* operation) {
    std::u16string name(operation);
    LPOLESTR names[] = {name.data()};
    DISPID id = DISPID_UNKNOWN;
    if (HRESULT hr = engine_->GetIDsOfNames(IID_NULL, names, 1, 0x0400, &id); FAILED(hr)) return hr;
    CComVariant list(list_.GetDispatch());
    DISPPARAMS params{&list, nullptr, 1, 0};
    return engine_->Invoke(id, IID_NULL, 0x0400, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
  }

  // Every new record is handed a record file at `path`.
  void FileRecordsAt(const std::string& path) {
    std::optional<GUID> events = kelo::com::ParseGuid(std::string_view(kEngineDevicesEvents));
    ASSERT_TRUE(events);
    sink_ = MakeComObject<CTestSink>(*events, [this, path](DISPID id, DISPPARAMS* params) {
      if (id != kOnNewRecord || params->cArgs != 2 || filed_) return;
      std::lock_guard lock(mutex_);
      record_ = CKeloStorage::CreateFile(path.c_str(), smfSingleWriter);
      record_.SetClass(CKeloStoreRecord::GetClassId());
      *params->rgvarg[1].ppdispVal = record_.GetDispatch();
      (*params->rgvarg[1].ppdispVal)->AddRef();
      filed_ = true;
    });
    ASSERT_NE(sink_->Advise(engine_.Get()), 0u);
  }
  void CloseRecord() {
    std::lock_guard lock(mutex_);
    record_ = CKeloStorage();
  }

  CComPtr<IEngine> engine_;
  CComPtr<CTestSink> sink_;
  std::mutex mutex_;
  CKeloStorage record_;  // guarded by mutex_; written on the engine's thread
  std::atomic<bool> filed_ = false;
};

TEST_F(LautenschlaegerRun, APrintoutInTheDevicesFolderBecomesARecordFile) {
  kelo::parsers::testing::CTestFolder folder("kelo-lautenschlaeger-run");
  const fs::path incoming = folder.Path() / "in";
  fs::create_directories(incoming);
  const std::string printout =
      kelo::parsers::testing::ReadFixture(KELO_SOURCE_DIR "/devices/quorvane_demo/demo/demo_cycle_1.txt");
  ASSERT_FALSE(printout.empty());
  CKeloStorage device = Construct(kBlaueSerie, kelo::devices::kClsidFile);
  CKeloStoreDevice(device).SetFolderGuid("key-blaue-serie", false);
  Parameters(device, kelo::devices::kClassFileParameters)
      .CreateProperty(kFileMainPath)
      .SetValueString(incoming.c_str(), false, true);
  const std::string record_path = (folder.Path() / "record.vsf").string();
  FileRecordsAt(record_path);

  ASSERT_EQ(Call(u"CreateDevices"), S_OK);
  ASSERT_EQ(Call(u"ConnectDevices"), S_OK);
  // Written beside the folder and moved in, so that the transport reads it whole.
  std::ofstream(folder.Path() / "cycle.txt", std::ios::binary) << printout;
  fs::rename(folder.Path() / "cycle.txt", incoming / "cycle.txt");
  EXPECT_TRUE(kelo::sys::testing::WaitFor([&] { return filed_ && !fs::exists(incoming / "cycle.txt"); }));
  EXPECT_EQ(Call(u"DisconnectDevices"), S_OK);
  EXPECT_EQ(Call(u"DestroyDevices"), S_OK);
  ASSERT_TRUE(filed_);
  CloseRecord();

  CKeloStoreRecord file(CKeloStorage::OpenFile(record_path.c_str(), smfMultiReader));
  ASSERT_TRUE(file.HasNode());
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  const CKeloStorage& stored = copy->GetStorage();
  EXPECT_EQ(stored.GetProperty(kelo::devices::kPropDeviceModelType, sofNoCreate).Build(), kBlaueSerie);
  const CKeloStorage information = stored.GetStorage(SectionClass(Section::Information));
  EXPECT_EQ(std::string(format::Read(information, format::information::kDeviceId).GetString()), "LS-4711");
  EXPECT_EQ(format::Read(information, format::information::kCycleCounter), 1021u);
  const CKeloStorage data = stored.GetStorage(SectionClass(Section::ProcessData));
  EXPECT_EQ(std::string(format::Read(data, format::process_data::kProgramName).GetString()), "134 C Universal");
  for (const char* key : {"Sensor01", "Sensor02"})
    EXPECT_TRUE(stored.GetStorage(SectionClass(Section::Sensors)).GetStorage(key).IsValid()) << key;
  EXPECT_FALSE(stored.GetStorage(kelo::devices::kClassConnection).IsValid());
}

}  // namespace
