// A "Blaue Serie" run by the devices engine as the system runs it (engine,
// module, file transport and Lautenschläger parser from the registry), the
// engine driven by name as a late-bound client drives it: a printout dropped
// into the device's folder becomes a record file holding the cycle and a copy
// of the device.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/contracts/device_ids.h"
#include "devices/lautenschlaeger/lautenschlaeger_models.h"
#include "devices/module_shell/testing/engine_run_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/wait_for.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "store/kelo_store_device.h"

using kelo::store::CKeloStoreDevice;

using kelo::devices::lautenschlaeger::CComDeviceLautenschlaegerGeneric;

namespace {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

namespace fs = std::filesystem;
namespace format = kelo::record_format;
using format::Section;
using format::SectionClass;

constexpr const char* kBlaueSerie = "{927EE4A7-343D-48BB-9A1A-186D78F16826}";
constexpr ULONG kFileMainPath = 6;

using LautenschlaegerRun = kelo::devices::shell::testing::EngineRunFixture<CComDeviceLautenschlaegerGeneric>;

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
  EXPECT_TRUE(kelo::sys::testing::WaitFor([&] { return Filed() && !fs::exists(incoming / "cycle.txt"); }));
  EXPECT_EQ(Call(u"DisconnectDevices"), S_OK);
  EXPECT_EQ(Call(u"DestroyDevices"), S_OK);
  ASSERT_TRUE(Filed());
  CloseRecord();

  const CKeloStorage stored = FiledDevice(record_path);
  ASSERT_TRUE(stored.IsValid());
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
