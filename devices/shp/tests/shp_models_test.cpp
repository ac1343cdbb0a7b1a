// The SHP models: golden dumps of the catalogue and of every model's new
// device, the F0 value with the accumulator's defaults (added to older
// storages once), the poll protocol and baud rate, the hidden model, bad
// input, and a device run with an installed parser.
#include <gtest/gtest.h>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/parser_ids.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_kit/testing/module_fixture.h"
#include "platform/corelib/maths/zero_value.h"
#include "devices/shp/com_device_shp_generic.h"
#include "parsers/framework/testing/test_host.h"
#include "store/kelo_store_record.h"

using kelo::devices::shp::CComDeviceShpGeneric;

namespace {

using kelo::devices::kit::testing::CompareWithGolden;
using kelo::record_format::Section;
using kelo::devices::CLSID_ComDeviceShpGeneric;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

const std::string kGolden = KELO_SOURCE_DIR "/devices/shp/tests/golden/";
constexpr const char* k25Tr = "{4E8E5F8D-6CF7-411C-AA6D-C40C983B905E}";
constexpr const char* k55Tf = "{C718A4B4-810F-4B3F-8F20-E8D7C6118DFE}";
constexpr const char* k25Old = "{F4B0AEB7-CF55-44C5-8FB7-5FA47E66FA70}";

using ShpModels = kelo::devices::kit::testing::ModuleFixture<CComDeviceShpGeneric>;

TEST_F(ShpModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  auto models = kelo::devices::shp::Models();
  ASSERT_EQ(models.size(), 6u);
  std::string difference = CompareWithGolden(CatalogueDump(models), kGolden + "describe_all_models.dump");
  EXPECT_TRUE(difference.empty()) << difference;
  difference = CompareWithGolden(ConstructDump(models, kelo::devices::kClsidSerial), kGolden + "construct.dump");
  EXPECT_TRUE(difference.empty()) << difference;
}

TEST_F(ShpModels, TheF0ValueHasTheAccumulatorsDefaultsAndIsAddedOnce) {
  kelo::maths::CZeroValueF defaults;
  CKeloStorage device = Construct(k55Tf);
  ASSERT_TRUE(device.RemoveStorage(kelo::record_format::SectionClass(Section::CalculatedValues)));
  ASSERT_EQ(object_->UpdateStorage(device.GetDispatch()), S_OK);
  CKeloStorage value = Section(device, Section::CalculatedValues).GetStorage("CalculatedValue01");
  ASSERT_TRUE(value.IsValid());
  EXPECT_EQ(value.GetProperty(4096, sofNoCreate).GetValueDouble(), defaults.GetHeatResistance());
  EXPECT_EQ(value.GetProperty(4097, sofNoCreate).GetValueDouble(), defaults.GetReferenceTemperature());
  EXPECT_EQ(value.GetProperty(4098, sofNoCreate).GetValueDouble(), defaults.GetStartTemperature());
  EXPECT_EQ(value.GetProperty(4099, sofNoCreate).GetValueDouble(), defaults.GetTolerance());
  EXPECT_EQ(value.GetProperty(4100, sofNoCreate).GetValueDouble(), defaults.GetTemperatureSpread());
  EXPECT_EQ(value.GetProperty(4101, sofNoCreate).Build(), "Sensor05");
  // Updating again keeps what the user changed.
  value.GetProperty(4096).SetValueDouble(12, VT_R8, false, true);
  ASSERT_EQ(object_->UpdateStorage(device.GetDispatch()), S_OK);
  EXPECT_EQ(value.GetProperty(4096, sofNoCreate).GetValueDouble(), 12);
}

TEST_F(ShpModels, LaboklavIsPolledAt57600BaudWhateverTheTransport) {
  CKeloStorage device = Construct(k25Tr, kelo::devices::kClsidSerial);
  CKeloStorage connection = device.GetStorage(kelo::devices::kClassConnection);
  EXPECT_EQ(Parameters(device, kelo::devices::kClassSerialParameters).GetProperty(5, sofNoCreate).GetValueULong(), 11u);
  EXPECT_EQ(connection.GetProperty(6, sofNoCreate).Build(), kelo::devices::shp::kProtocolPollLaboklav);
  // The conductivity of the large models starts at 0.001.
  CKeloStorage conductivity = Section(Construct(k55Tf), Section::Sensors).GetStorage("Sensor09");
  double from = 0, to = 0;
  ASSERT_TRUE(conductivity.GetProperty(18, sofNoCreate).GetRangeDouble(from, to));
  EXPECT_DOUBLE_EQ(from, 0.001);
  EXPECT_EQ(conductivity.GetProperty(5, sofNoCreate).GetValueULong(), 1u);
}

TEST_F(ShpModels, TheHiddenOldModelIsStillOpenedAndBadInputIsRefused) {
  CKeloStorage old = Construct(k25Old);
  EXPECT_EQ(object_->SetStorage(old.GetDispatch()), S_OK);
  EXPECT_EQ(object_->UpdateStorage(old.GetDispatch()), S_OK);
  ExpectBadInputRefused(k25Old);
}

TEST_F(ShpModels, ADeviceRunsWithAnInstalledParserAndFilesItsRecord) {
  CKeloStorage device = Construct(k25Tr, kelo::devices::kClsidFile);
  EXPECT_EQ(RunEdgePrintout(CLSID_ComDeviceShpGeneric, device, "kelo-shp-run"), k25Tr);
  EXPECT_TRUE(Section(device, Section::CalculatedValues).IsValid());
}

}  // namespace
