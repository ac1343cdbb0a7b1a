// The GERL Dental GERLoCLAV: golden dumps, a run that files a report, and
// the file link's strategy replaced and its marker file added.
#include <gtest/gtest.h>

#include "devices/gerl_dental/gerl_dental_models.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_record.h"

using kelo::devices::CDeviceBase;

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreRecord;

using kelo::devices::gerl_dental::CComDeviceGerlGeneric;

namespace {

using kelo::devices::kClassFileParameters;
using kelo::devices::kClsidFile;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

// KELO_SOURCE_DIR has to be a string literal, since the compiler joins it to the path that follows
// it.
const std::string kGolden = KELO_SOURCE_DIR "/devices/gerl_dental/tests/golden/";
constexpr const char* kGerloclav = "{7C1D3787-476F-437D-9427-D7EC9C49FA43}";

using GerlModels = ShellModuleFixture<CComDeviceGerlGeneric>;

TEST_F(GerlModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  // A second model must raise this count and bring its golden data along; a wrong count stops the
  // test before any dump is compared.
  ASSERT_EQ(kelo::devices::gerl_dental::Models().size(), 1u);
  ExpectGoldenModule(kelo::devices::gerl_dental::Models(), kGolden);
}

// The GERLoCLAV run as the devices engine runs it (module, file transport
// and the Lisa/Lara report parser from the registry): a report dropped into
// its folder becomes a record file with the device's copy.
TEST_F(GerlModels, EveryModelRunsWithTheReportParserAndFilesTheCycle) {
  // Checked first, so that a parser missing from the registry shows up here and not as a run that
  // files nothing.
  ExpectEveryParserInstalled(kelo::devices::gerl_dental::Models());
  kelo::parsers::testing::CTestFolder folder("kelo-gerl-run");
  CKeloStorage device = Construct(kGerloclav, kClsidFile);
  // The report is borrowed from the parser's own fixtures, so a change to that file can also
  // change what is expected below, such as the cycle counter.
  const std::string report =
      kelo::parsers::testing::ReadFixture(KELO_SOURCE_DIR "/parsers/wnh_lila/tests/fixtures/lila_cycle.html");
  ASSERT_FALSE(report.empty());
  // The report is dropped as cycle.htm although the fixture ends in .html, because the model's
  // file mask is "*.htm".
  auto run = kelo::devices::kit::testing::RunWithFile(
      kelo::devices::kShellModules[kelo::devices::ShellModuleIndex("device_gerl_dental_generic")].clsid, device,
      folder.Path(), "cycle.htm", report);
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  // The record path is opened next, so the test has to stop here when nothing was filed.
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetStorage().GetProperty(kelo::devices::kPropDeviceModelType, sofNoCreate).Build(), kGerloclav);
  CManagedObjectPtr<CKeloStoreDeviceInformation> information = copy->GetDeviceInformation(false, false);
  ASSERT_TRUE(information);
  EXPECT_EQ(information->GetCycleCounter(), "256");
  CKeloStorage sensors = Section(copy->GetStorage(), kelo::record_format::Section::Sensors);
  for (const char* key : {"Sensor01", "Sensor02"}) EXPECT_TRUE(sensors.GetStorage(key).IsValid()) << key;
}

// The strategy is first set to 2 | 8, which is 10, and the step must leave exactly 1. If it only
// added its own bit to the stored value, the result would be 11 and the test would fail.
TEST_F(GerlModels, TheFileLinkSearchesRecursivelyWithoutNotificationForReportsWithAMarkerFile) {
  CKeloStorage device = Construct(kGerloclav, kClsidFile);
  CKeloStorage file = Parameters(device, kClassFileParameters);
  ASSERT_TRUE(file.GetProperty(kelo::devices::kit::kFileStrategy, sofNoCreate).SetValueULong(2 | 8, false, true));
  // The model is made directly, so that the connection step runs on the altered device;
  // constructing the device again would start from fresh values and prove nothing about replacing
  // old ones.
  std::unique_ptr<CDeviceBase> model = object_->CreateModel(kGerloclav);
  ASSERT_TRUE(model);
  model->ApplyConnectionDefaultsToDevice(device);
  EXPECT_EQ(file.GetProperty(kelo::devices::kit::kFileStrategy, sofNoCreate).GetValueULong(), 1u);
  EXPECT_EQ(file.GetProperty(kelo::devices::kit::kFileProperties, sofNoCreate).GetValueULong(), 4u);
  EXPECT_EQ(TextOf(file, kelo::devices::kit::kFileMask), "*.htm");
}

}  // namespace
