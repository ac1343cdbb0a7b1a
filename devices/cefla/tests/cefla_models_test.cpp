// The Cefla autoclave: golden dumps, its sixteen sensors with their shaded
// colours, the mbar chamber pressure, and the socket defaults.
#include <gtest/gtest.h>

#include "devices/cefla/cefla_models.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"

namespace {

using kelo::devices::kClsidSerial;
using kelo::devices::kClsidSocket;
using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT

const std::string kGolden = KELO_SOURCE_DIR "/devices/cefla/tests/golden/";
constexpr const char* kModel = "{B0216EA3-8FF9-4E9B-86E6-85E7C7B359C1}";

using CeflaModels = ShellModuleFixture<CComDeviceCeflaGeneric>;

TEST_F(CeflaModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::cefla::Models().size(), 1u);
  ExpectGoldenModule(kelo::devices::cefla::Models(), kGolden);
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

}  // namespace
