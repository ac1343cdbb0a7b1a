// The CISA 3270 HB: golden dumps, a run that files a cycle document, and
// the file link that reads only XML files, with every file property the
// transport set cleared.
#include <gtest/gtest.h>

#include "devices/cisa/cisa_models.h"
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

using kelo::devices::cisa::CComDeviceCisaGeneric;

namespace {

using kelo::devices::kClassFileParameters;
using kelo::devices::kClsidFile;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace kit = kelo::devices::kit;

const std::string kGolden = KELO_SOURCE_DIR "/devices/cisa/tests/golden/";
constexpr const char* k3270Hb = "{F3877A8E-4520-4765-BDF1-3F795BAAB1CC}";

using CisaModels = ShellModuleFixture<CComDeviceCisaGeneric>;

TEST_F(CisaModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::cisa::Models().size(), 1u);
  ExpectGoldenModule(kelo::devices::cisa::Models(), kGolden);
}

// The 3270 HB run as the devices engine runs it (module, file transport and
// its XML parser from the registry): a cycle document dropped into its
// folder becomes a record file with the device's copy.
TEST_F(CisaModels, EveryModelRunsWithItsXmlParserAndFilesTheCycle) {
  ExpectEveryParserInstalled(kelo::devices::cisa::Models());
  kelo::parsers::testing::CTestFolder folder("kelo-cisa-run");
  CKeloStorage device = Construct(k3270Hb, kClsidFile);
  const std::string document =
      kelo::parsers::testing::ReadFixture(KELO_SOURCE_DIR "/parsers/cisa_xml/tests/fixtures/cisa_cycle.xml");
  ASSERT_FALSE(document.empty());
  auto run = kit::testing::RunWithFile(kelo::devices::kShellModules[kelo::devices::ShellModuleIndex("device_cisa_generic")].clsid,
                                       device,
                                       folder.Path(), "cycle.xml", document);
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetStorage().GetProperty(kelo::devices::kPropDeviceModelType, sofNoCreate).Build(), k3270Hb);
  CManagedObjectPtr<CKeloStoreDeviceInformation> information = copy->GetDeviceInformation(false, false);
  ASSERT_TRUE(information);
  EXPECT_EQ(information->GetCycleCounter(), "4711");
  CKeloStorage sensors = Section(copy->GetStorage(), kelo::record_format::Section::Sensors);
  for (const char* key : {"Sensor01", "Sensor02"}) EXPECT_TRUE(sensors.GetStorage(key).IsValid()) << key;
}

TEST_F(CisaModels, TheFileLinkReadsXmlFilesWithoutTheTransportsPropertyBits) {
  CKeloStorage device = Construct(k3270Hb, kClsidFile);
  CKeloStorage file = Parameters(device, kClassFileParameters);
  EXPECT_EQ(TextOf(file, kit::kFileMask), "*.xml");
  EXPECT_EQ(file.GetProperty(kit::kFileStrategy, sofNoCreate).GetValueULong(), 2u);

  // Applied again over bits a transport had set: the properties are cleared,
  // the strategy keeps its bits.
  ASSERT_TRUE(file.GetProperty(kit::kFileProperties, sofNoCreate).SetValueULong(4 | 16, false, true));
  ASSERT_TRUE(file.GetProperty(kit::kFileStrategy, sofNoCreate).SetValueULong(1, false, true));
  std::unique_ptr<CDeviceBase> model = object_->CreateModel(k3270Hb);
  ASSERT_TRUE(model);
  model->ApplyConnectionDefaultsToDevice(device);
  EXPECT_EQ(file.GetProperty(kit::kFileProperties, sofNoCreate).GetValueULong(), 0u);
  EXPECT_EQ(file.GetProperty(kit::kFileStrategy, sofNoCreate).GetValueULong(), 3u);
}

}  // namespace
