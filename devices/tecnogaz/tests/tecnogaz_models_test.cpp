// The TECNO-GAZ models: golden dumps, the EUROPA's serial settings, the
// Aura's network defaults (no cloud host without the setting, the token kept
// secure), its shaded sensor colours, and the information each shows.
#include <gtest/gtest.h>

#include "platform/contracts/protocol_ids.h"
#include "platform/corelib/maths/testing/colorsys_shade.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "devices/tecnogaz/tecnogaz_models.h"

using kelo::devices::tecnogaz::CComDeviceTecnoGazGeneric;

namespace {

using kelo::devices::kClassConnection;
using kelo::devices::kClassProtocolParameters;
using kelo::devices::kClassSerialParameters;
using kelo::devices::kClassSocketParameters;
using kelo::devices::kClsidSerial;
using kelo::devices::kClsidSocket;
using kelo::maths::testing::ColorsysShade;
using kelo::kGuidText;
using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::protocols::CLSID_ComProtocolHttpTecnoGazAura;
using kelo::storage::sofNoCreate;
using kelo::storage::spfReadOnly;
using kelo::storage::spfSecure;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

const std::string kGolden = KELO_SOURCE_DIR "/devices/tecnogaz/tests/golden/";
constexpr const char* kEuropa = "{89D0412B-15DB-4056-9D4F-52FBF57BD7B0}";
constexpr const char* kAura = "{413282DF-8AD7-4967-BA46-607404CEE6BC}";
constexpr const char* kProtocolAura = kGuidText<CLSID_ComProtocolHttpTecnoGazAura>.text;

using TecnoGazModels = ShellModuleFixture<CComDeviceTecnoGazGeneric>;

TEST_F(TecnoGazModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::tecnogaz::Models().size(), 2u);
  ExpectGoldenModule(kelo::devices::tecnogaz::Models(), kGolden);
}

TEST_F(TecnoGazModels, TheEuropaReadsAt600BaudWithSevenDataBitsEvenParityAndOneAndAHalfStopBits) {
  CKeloStorage device = Construct(kEuropa, kClsidSerial);
  ExpectConnection(device, {.model = kEuropa, .transport = kClsidSerial, .protocol = "", .serial_baud = 2});
  CKeloStorage serial = device.GetStorage(kClassConnection).GetStorage(kClassSerialParameters);
  struct Row {
    ULONG id;
    ULONG value;
    bool editable;
  } rows[] = {{5, 2, false}, {6, 2, true}, {7, 2, true}, {8, 1, true}};
  for (const Row& row : rows) {
    CKeloProperty property = serial.GetProperty(row.id, sofNoCreate);
    EXPECT_EQ(property.GetValueULong(), row.value) << row.id;
    EXPECT_EQ((property.GetFlags() & spfReadOnly) == 0, row.editable) << row.id;
  }
  ExpectConnection(Construct(kEuropa, kClsidSocket), {.model = kEuropa, .transport = kClsidSocket, .protocol = ""});
}

TEST_F(TecnoGazModels, TheAuraNamesNoBuiltInHostAndKeepsItsTokenSecure) {
  CKeloStorage device = Construct(kAura, kClsidSocket);
  ExpectConnection(device, {.model = kAura, .transport = kClsidSocket, .caption = "TCP/IP",
                            .protocol = kProtocolAura, .port = "443", .mode = 6});
  CKeloStorage connection = device.GetStorage(kClassConnection);
  CKeloStorage socket = connection.GetStorage(kClassSocketParameters);
  EXPECT_EQ(socket.GetProperty(8, sofNoCreate).GetValueULong() & 0xC, 0xCu);
  EXPECT_EQ(TextOf(socket, 14), "");
  CKeloStorage parameters = connection.GetStorage(kClassProtocolParameters);
  for (ULONG id : {3, 19, 21, 40, 41, 50}) EXPECT_TRUE(parameters.GetProperty(id, sofNoCreate).IsValid()) << id;
  EXPECT_NE(parameters.GetProperty(21, sofNoCreate).GetFlags() & spfSecure, 0u);
}

TEST_F(TecnoGazModels, TheAurasSharedColoursAreShadedTheSameForEveryDevice) {
  CKeloStorage first = Section(Construct(kAura), Section::Sensors);
  CKeloStorage second = Section(Construct(kAura), Section::Sensors);
  struct Row {
    const char* key;
    ULONG colour;
    bool shown;
  } rows[] = {{"Sensor01", ColorsysShade(0x0000FF, 0), true},      {"Sensor02", ColorsysShade(0x0000FF, 0.25), false},
              {"Sensor03", ColorsysShade(0x0000FF, 0.5), false},   {"Sensor04", 0xFF0000, true},
              {"Sensor10", ColorsysShade(0xC0C0C0, 4.0 / 6), false}, {"Sensor13", ColorsysShade(0x1E69D2, 0.5), false},
              {"Sensor14", 0x00FF00, true},                        {"Sensor15", 0x9314FF, false}};
  for (const Row& row : rows) {
    for (const CKeloStorage& sensors : {first, second}) {
      CKeloStorage sensor = sensors.GetStorage(row.key);
      EXPECT_EQ(sensor.GetProperty(16, sofNoCreate).GetValueULong(), row.colour) << row.key;
      EXPECT_EQ(sensor.GetProperty(17, sofNoCreate).GetValueBool(), row.shown) << row.key;
    }
  }
  EXPECT_EQ(first.GetStorage("Sensor15").GetProperty(3, sofNoCreate).GetName(), "Capteur 15");
}

TEST_F(TecnoGazModels, OnlyTheAuraShowsItsVariantAlarmAndMessage) {
  CKeloStorage aura = Section(Construct(kAura), Section::Information);
  CKeloStorage europa = Section(Construct(kEuropa), Section::Information);
  EXPECT_EQ(aura.GetProperty(15, sofNoCreate).GetValue().vt, VT_UI4);
  EXPECT_EQ(aura.GetProperty(16, sofNoCreate).GetName(), "Alarme");
  EXPECT_EQ(aura.GetProperty(22, sofNoCreate).GetName(), "Message");
  for (ULONG id : {15, 16, 22}) EXPECT_FALSE(europa.GetProperty(id, sofNoCreate).IsValid()) << id;
}

}  // namespace
