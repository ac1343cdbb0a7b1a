// A T-EDGE device run as the devices engine runs it: the module created
// by class id from the build's registry, its events advised, Create and
// Connect; the file transport and the Edge parser come from the registry
// too. A printout dropped into the device's folder becomes a record file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "contracts/device_ids.h"
#include "contracts/device_interfaces.h"
#include "devices/framework/testing/test_sink.h"
#include "devices/tuttnauer/tests/tuttnauer_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/com/class_factory.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_record.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using kelo::parsers::testing::CTestFolder;
using kelo::parsers::testing::ReadFixture;

constexpr const char* kEdge = "{8366CCB2-5C5C-4890-926B-202564FB8173}";
constexpr ULONG kMainPath = 6;

template <class F>
bool WaitFor(F&& condition) {
  for (int i = 0; i < 600 && !condition(); ++i) std::this_thread::sleep_for(50ms);
  return condition();
}

class TuttnauerRun : public TuttnauerFixture {};

TEST_F(TuttnauerRun, APrintoutInTheFolderOfATEdgeBecomesARecordFile) {
  CTestFolder folder("kelo-tuttnauer-run");
  const fs::path incoming = folder.Path() / "in";
  fs::create_directories(incoming);
  const std::string record_path = (folder.Path() / "record.vsf").string();

  CKeloStorage device = Construct(kEdge, kelo::devices::kClsidFile);
  device.GetStorage(kelo::devices::kClassConnection)
      .GetStorage(kelo::devices::kClassFileParameters)
      .CreateProperty(kMainPath)
      .SetValueString(incoming.c_str(), false, true);

  CComPtr<IDevice> module;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComDeviceTuttnauerGeneric, module), S_OK);
  CKeloStorage record;
  bool filed = false;
  CComPtr<CTestSink> host = MakeComObject<CTestSink>(DIID__IDeviceEvents, [&](DISPID id, DISPPARAMS* params) {
    if (id != DISPID_DEVICE_EVENTS_ON_NEW_RECORD || params->cArgs != 2) return;
    record = CKeloStorage::CreateFile(record_path.c_str(), smfSingleWriter);
    record.SetClass(CKeloStoreRecord::GetClassId());
    *params->rgvarg[1].ppdispVal = record.GetDispatch();
    (*params->rgvarg[1].ppdispVal)->AddRef();
    filed = true;
  });
  ASSERT_NE(host->Advise(module.Get()), 0u);
  ASSERT_EQ(module->Create(device.GetDispatch()), S_OK);
  ASSERT_EQ(module->Connect(), S_OK);

  std::string printout = ReadFixture(KELO_SOURCE_DIR "/parsers/tuttnauer_edge/tests/fixtures/edge_cycle.txt");
  ASSERT_FALSE(printout.empty());
  // Written beside the folder and moved in, so that the transport reads it whole.
  const fs::path staged = folder.Path() / "cycle.txt";
  std::ofstream(staged, std::ios::binary) << printout;
  fs::rename(staged, incoming / "cycle.txt");
  EXPECT_TRUE(WaitFor([&] { return filed && !fs::exists(incoming / "cycle.txt"); }));
  EXPECT_EQ(module->Disconnect(), S_OK);
  host->Unadvise();
  module = nullptr;
  ASSERT_TRUE(filed);
  record = CKeloStorage();

  CKeloStoreRecord file(CKeloStorage::OpenFile(record_path.c_str(), smfMultiReader));
  ASSERT_TRUE(file.HasNode());
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetStorage().GetProperty(kelo::devices::kPropDeviceModelType, sofNoCreate).Build(), kEdge);
  CManagedObjectPtr<CKeloStoreDeviceInformation> information = copy->GetDeviceInformation(false, false);
  ASSERT_TRUE(information);
  EXPECT_EQ(information->GetCycleCounter(), "1234");
  EXPECT_FALSE(copy->GetStorage().GetStorage(kelo::devices::kClassConnection).IsValid());
  CKeloStorage sensors = Section(copy->GetStorage(), kelo::record_format::Section::Sensors);
  for (const char* key : {"Sensor01", "Sensor02"}) EXPECT_TRUE(sensors.GetStorage(key).IsValid()) << key;
}

}  // namespace
