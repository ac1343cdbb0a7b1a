// The Cefla autoclave: golden dumps, its sixteen sensors with their shaded
// colours, the mbar chamber pressure, the socket defaults, and a run with
// its frame parser.
#include <gtest/gtest.h>

#include "devices/cefla/cefla_models.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "record_format/process_data.h"
#include "store/kelo_store_device_connection.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

using kelo::devices::cefla::CComDeviceCeflaGeneric;

namespace {

using kelo::devices::kClsidSerial;
using kelo::devices::kClsidSocket;
using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

const std::string kGolden = KELO_SOURCE_DIR "/devices/cefla/tests/golden/";
constexpr const char* kModel = "{B0216EA3-8FF9-4E9B-86E6-85E7C7B359C1}";

using CeflaModels = ShellModuleFixture<CComDeviceCeflaGeneric>;

TEST_F(CeflaModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::cefla::Models().size(), 1u);
  ExpectGoldenModule(kelo::devices::cefla::Models(), kGolden);
  ExpectEveryParserInstalled(kelo::devices::cefla::Models());
}

// Worked out by hand in hue, saturation and lightness: red at lightness
// 0.5 raised by 0.2, 0.4 and 0.6 of the way to white (0x33, 0x66, 0x99 in
// green and blue); green by a third (0x55); silver (192) by one and seven
// ninths of its distance to 255. The colour class truncates on its way back
// to RGB, so the channels of some shades lie one below (0x32, 0x65, 0xFE).
TEST_F(CeflaModels, TheSensorsShadesLightenTheirBaseColours) {
  struct Row {
    const char* key;
    ULONG colour;
  } rows[] = {{"Sensor01", 0x0000FF}, {"Sensor02", 0x3232FF}, {"Sensor03", 0x6565FF}, {"Sensor04", 0x9999FF},
              {"Sensor05", 0xFF0000}, {"Sensor08", 0x55FE55}, {"Sensor09", 0xC7C7C7}, {"Sensor16", 0xF1F1F1}};
  CKeloStorage sensors = Section(Construct(kModel), Section::Sensors);
  for (const Row& row : rows)
    EXPECT_EQ(sensors.GetStorage(row.key).GetProperty(16, sofNoCreate).GetValueULong(), row.colour) << row.key;
  EXPECT_EQ(sensors.GetStorage("Sensor16").GetProperty(3, sofNoCreate).GetName(), "Capteur 16");
}

TEST_F(CeflaModels, TheChamberPressureIsInMbarFromMinus1000) {
  CKeloStorage pressure = Section(Construct(kModel), Section::Sensors).GetStorage("Sensor05");
  EXPECT_EQ(pressure.GetProperty(11, sofNoCreate).GetValueULong(), 3u);
  EXPECT_DOUBLE_EQ(pressure.GetProperty(14, sofNoCreate).GetValueDouble(), -1000);
  double from = 0, to = 0;
  EXPECT_TRUE(pressure.GetProperty(18, sofNoCreate).GetRangeDouble(from, to));
  EXPECT_DOUBLE_EQ(from, -1000);
  EXPECT_DOUBLE_EQ(to, 3000);
  EXPECT_EQ(pressure.GetProperty(20, sofNoCreate).GetValueLong(), 1);
}

TEST_F(CeflaModels, TheSocketListensOn7788AndTheSerialLineKeepsItsDefaults) {
  const ConnectionExpectation rows[] = {
      {.model = kModel, .transport = kClsidSocket, .caption = "TCP/IP", .protocol = "", .port = "7788", .mode = 2},
      {.model = kModel, .transport = kClsidSerial, .protocol = ""}};
  for (const ConnectionExpectation& row : rows) ExpectConnection(Construct(row.model, row.transport), row);
}

// A run as the devices engine runs it, with the frame parser the model
// names: the frames of two short cycles, fed by the file transport in one
// read, become the record file of the first, with the device's copy.
TEST_F(CeflaModels, ARunWithItsFrameParserFilesTheCycle) {
  kelo::parsers::testing::CTestFolder folder("kelo-cefla-run");
  CKeloStorage device = Construct(kModel, kelo::devices::kClsidFile);
  const std::string frames = kelo::parsers::testing::ReadFixture(
      KELO_SOURCE_DIR "/parsers/cefla_generic/tests/fixtures/cefla_two_short_cycles.bin");
  ASSERT_FALSE(frames.empty());
  auto run = kelo::devices::kit::testing::RunWithFile(CComDeviceCeflaGeneric::kIdentity.clsid, device, folder.Path(),
                                                      "cycle.bin", frames);
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  CKeloStorage process = Section(copy->GetStorage(), Section::ProcessData);
  EXPECT_EQ(TextOf(process, kelo::record_format::process_data::kResult.id), "OK E123");
  EXPECT_EQ(TextOf(Section(copy->GetStorage(), Section::Information), kelo::devices::kInfoDeviceId), "CF000042");
  CKeloStorage sensors = Section(copy->GetStorage(), Section::Sensors);
  for (const char* key : {"Sensor01", "Sensor05", "Sensor16"}) EXPECT_TRUE(sensors.GetStorage(key).IsValid()) << key;
}

}  // namespace
