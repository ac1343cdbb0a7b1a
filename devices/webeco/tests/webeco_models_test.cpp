// The Webeco models: golden dumps, the A series' shared and scaled
// sensors, the Automat V's protocol and serial defaults, and which models
// show the cycle counter and chart.
#include <gtest/gtest.h>

#include "platform/contracts/protocol_ids.h"
#include "devices/module_kit/testing/device_dump.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "devices/webeco/webeco_models.h"

using kelo::devices::webeco::CComDeviceWebecoGeneric;

namespace {

using kelo::devices::kClassConnection;
using kelo::devices::kClassSerialParameters;
using kelo::devices::kClsidSerial;
using kelo::devices::kClsidSocket;
using kelo::devices::kClsidTrace;
using kelo::kGuidText;
using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::protocols::CLSID_ComProtocolWebeco;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

const std::string kGolden = KELO_SOURCE_DIR "/devices/webeco/tests/golden/";
constexpr const char* kAutomatV = "{8F70E35A-06F0-4FAA-880D-C992B552C2EF}";
constexpr const char* kA3xA5x = "{3AC84A43-0C36-4B3F-957A-91FF261C1089}";
constexpr const char* kA60 = "{EBD2C0F0-55BA-4AA6-856D-8A6BED5C9F93}";
constexpr const char* kA65 = "{76CD43B4-DF19-42C9-97F7-99933E86123A}";
constexpr const char* kAv60 = "{5F07AC34-3678-470E-B254-10ADD157961D}";
constexpr const char* kEa = "{D6211B99-F849-4D68-89CD-ED9F79FF0212}";
constexpr const char* kProtocolWebeco = kGuidText<CLSID_ComProtocolWebeco>.text;

using WebecoModels = ShellModuleFixture<CComDeviceWebecoGeneric>;

TEST_F(WebecoModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::webeco::Models().size(), 6u);
  ExpectGoldenModule(kelo::devices::webeco::Models(), kGolden);
}

TEST_F(WebecoModels, TheA65AndTheEaShareTheirSensorsAndDifferInNameAndType) {
  CKeloStorage a65 = Construct(kA65);
  CKeloStorage ea = Construct(kEa);
  EXPECT_EQ(kelo::devices::kit::testing::DumpDevice(Section(a65, Section::Sensors)),
            kelo::devices::kit::testing::DumpDevice(Section(ea, Section::Sensors)));
  EXPECT_EQ(TextOf(Section(a65, Section::Information), 4), "A6S - ");
  EXPECT_EQ(TextOf(Section(ea, Section::Information), 4), "EA - ");
  EXPECT_EQ(TextOf(Section(ea, Section::Information), 6), "EA / SC500");
  // The keys have gaps; the labels do not.
  CKeloStorage sensors = Section(a65, Section::Sensors);
  const char* keys[] = {"Sensor01", "Sensor02", "Sensor03", "Sensor06", "Sensor07", "Sensor08", "Sensor11"};
  for (int n = 0; n < 7; ++n)
    EXPECT_EQ(std::string(sensors.GetStorage(keys[n]).GetProperty(3, sofNoCreate).GetName()),
              "Capteur " + std::to_string(n + 1));
}

TEST_F(WebecoModels, ThePressureScaleIsTheModels) {
  struct Row {
    const char* model;
    const char* key;
    double scale;
  } rows[] = {{kA3xA5x, "Sensor11", 0.1}, {kA60, "Sensor11", 0.1}, {kA65, "Sensor11", 1.0},
              {kEa, "Sensor11", 1.0},     {kAutomatV, "Sensor02", 1.0}};
  for (const Row& row : rows) {
    CKeloStorage sensor = Section(Construct(row.model), Section::Sensors).GetStorage(row.key);
    EXPECT_DOUBLE_EQ(sensor.GetProperty(12, sofNoCreate).GetValueDouble(), row.scale) << row.model;
  }
}

TEST_F(WebecoModels, TheAutomatVSpeaksTheWebecoProtocolAt19200BaudThroughSm1) {
  const ConnectionExpectation rows[] = {
      {.model = kAutomatV, .transport = kClsidSerial, .protocol = kProtocolWebeco, .serial_baud = 8},
      {.model = kAutomatV, .transport = kClsidSocket, .protocol = kProtocolWebeco},
      {.model = kA65, .transport = kClsidSerial, .protocol = ""},
  };
  for (const ConnectionExpectation& row : rows) ExpectConnection(Construct(row.model, row.transport), row);
  CKeloStorage serial = Construct(kAutomatV, kClsidSerial).GetStorage(kClassConnection).GetStorage(kClassSerialParameters);
  EXPECT_EQ(serial.GetProperty(11, sofNoCreate).GetValueULong(), 1u);
  EXPECT_FALSE(Construct(kAutomatV, kClsidTrace).GetStorage(kClassConnection).GetStorage(kClassSerialParameters).IsValid());
}

TEST_F(WebecoModels, TheAv60ShowsOnlyTheCycleCounterAndTheAutomatVNotIt) {
  CKeloStorage av60 = Construct(kAv60);
  EXPECT_FALSE(Section(av60, Section::Sensors).IsValid());
  EXPECT_FALSE(Section(av60, Section::Display).IsValid());
  EXPECT_TRUE(Section(av60, Section::Information).GetProperty(12, sofNoCreate).IsValid());
  CKeloStorage automat = Construct(kAutomatV);
  EXPECT_FALSE(Section(automat, Section::Information).GetProperty(12, sofNoCreate).IsValid());
  EXPECT_TRUE(Section(Section(automat, Section::Display), Section::Chart).IsValid());
}

}  // namespace
