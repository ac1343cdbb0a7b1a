// A T-EDGE device run as the devices engine runs it (module, file transport
// and Edge parser from the registry): a printout dropped into its folder
// becomes a record file with the device's copy.
#include <gtest/gtest.h>

#include "platform/contracts/device_ids.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/tuttnauer/tests/tuttnauer_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreRecord;

namespace {

using kelo::devices::kit::testing::RunWithFile;
using kelo::parsers::testing::CTestFolder;
using kelo::parsers::testing::ReadFixture;
using kelo::devices::CLSID_ComDeviceTuttnauerGeneric;
using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

constexpr const char* kEdge = "{8366CCB2-5C5C-4890-926B-202564FB8173}";

class TuttnauerRun : public TuttnauerFixture {};

TEST_F(TuttnauerRun, APrintoutInTheFolderOfATEdgeBecomesARecordFile) {
  CTestFolder folder("kelo-tuttnauer-run");
  CKeloStorage device = Construct(kEdge, kelo::devices::kClsidFile);
  std::string printout = ReadFixture(KELO_SOURCE_DIR "/parsers/tuttnauer_edge/tests/fixtures/edge_cycle.txt");
  ASSERT_FALSE(printout.empty());
  auto run = RunWithFile(CLSID_ComDeviceTuttnauerGeneric, device, folder.Path(), "cycle.txt", printout);
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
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
