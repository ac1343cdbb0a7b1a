// The SciCan models: golden dumps, the Bravo subtypes, sensors and chart,
// the Hydrim subtype choice, and the washers' serial control lines.
#include <gtest/gtest.h>

#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "devices/scican/scican_models.h"

using kelo::devices::scican::CComDeviceSciCanGeneric;

namespace {

using kelo::devices::kClassConnection;
using kelo::devices::kClassSerialParameters;
using kelo::devices::kClsidSerial;
using kelo::devices::kClsidSocket;
using kelo::devices::kit::kSerialControlLines;
using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::storage::sofNoCreate;
using kelo::storage::spcCombo;
using kelo::storage::spdDevice;
using kelo::storage::spdInvisible;
using kelo::storage::spdSurveillance;
using kelo::storage::sptEnum;
using kelo::storage::sptTypesMask;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

const std::string kGolden = KELO_SOURCE_DIR "/devices/scican/tests/golden/";
// These ids repeat the .id texts of the model rows and must follow them. In the module's source,
// kRegEx and kBravo name families; here they name single models.
constexpr const char* kStatim5000 = "{AEFBD51E-169D-4553-876E-97979BDA63B9}";
constexpr const char* kHydrimM2 = "{8B280F79-1C68-4D05-AC63-846FE73F7BDF}";
constexpr const char* kHydrimC61 = "{69925531-C675-4385-952D-FB91DB406BD9}";
constexpr const char* kRegEx = "{EA535FA1-ADE2-4739-B464-EC95BEB33998}";
constexpr const char* kBravo = "{913138B9-8F92-4893-A6F0-D78268A00FA6}";
constexpr const char* kBravoG4 = "{0CC50A93-503A-453D-9F6F-4F72E1043F8A}";

using SciCanModels = ShellModuleFixture<CComDeviceSciCanGeneric>;

// A new model needs both the count and the golden files brought up to date. The count is asserted
// first, so a wrong number of rows stops the test before the dumps are compared.
TEST_F(SciCanModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::scican::Models().size(), 8u);
  ExpectGoldenModule(kelo::devices::scican::Models(), kGolden);
}

// Checks both Bravo rows for what their family and .variant add, then one Statim for the absence
// of the same parts.
TEST_F(SciCanModels, BravosCarryTheirSubtypeSensorsAndChartAndStatimsNeither) {
  struct Row {
    const char* model;
    ULONG subtype;
  } rows[] = {{kBravo, 0}, {kBravoG4, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.model);
    CKeloStorage device = Construct(row.model);
    // sofNoCreate keeps the lookup from adding the property, so the absence check on the Statim
    // below is meaningful.
    CKeloProperty subtype = Section(device, Section::Information).GetProperty(15, sofNoCreate);
    EXPECT_EQ(subtype.GetValueULong(), row.subtype);
    // The name is empty because Bravos use the plain shell device; only CHydrimDevice writes
    // "Subtype".
    EXPECT_EQ(subtype.GetName(), "");
    CKeloStorage sensors = Section(device, Section::Sensors);
    // The key has a fixed zero before the number, which works for one digit only: n = 3 gives
    // "Sensor03" and the name "Capteur 3".
    for (int n = 1; n <= 5; ++n) {
      std::string key = "Sensor0" + std::to_string(n);
      EXPECT_EQ(sensors.GetStorage(key.c_str()).GetProperty(3, sofNoCreate).GetName(), ("Capteur " + std::to_string(n)).c_str());
    }
    EXPECT_TRUE(Section(Section(device, Section::Display), Section::Chart).IsValid());
  }
  CKeloStorage statim = Construct(kStatim5000);
  EXPECT_FALSE(Section(statim, Section::Sensors).IsValid());
  EXPECT_FALSE(Section(statim, Section::Display).IsValid());
  EXPECT_FALSE(Section(statim, Section::Information).GetProperty(15, sofNoCreate).IsValid());
}

// Reads back what CHydrimDevice::WriteVariant writes, so a change to the choices or display flags
// there has to be made here as well.
TEST_F(SciCanModels, TheHydrimsOfferTheirSubtypeAsAChoiceAndTheC51wdHasNone) {
  for (const char* model : {kHydrimM2, kHydrimC61}) {
    SCOPED_TRACE(model);
    CKeloProperty subtype = Section(Construct(model), Section::Information).GetProperty(15, sofNoCreate);
    // Asserted, not just expected, so that the checks below never read from a missing property.
    ASSERT_TRUE(subtype.IsValid());
    EXPECT_EQ(subtype.GetName(), "Subtype");
    EXPECT_EQ(subtype.GetValueULong(), 0u);
    EXPECT_EQ(subtype.GetFormat(), "Default\nLazy\nNo Postfix\nUnknown");
    EXPECT_EQ(subtype.GetDisplay(), static_cast<ULONG>(spdSurveillance | spdDevice | spdInvisible));
    EXPECT_EQ(subtype.GetControl(), static_cast<ULONG>(spcCombo));
    // The mask compares the type bits alone, whatever other bits the type value carries.
    EXPECT_EQ(subtype.GetType() & sptTypesMask, static_cast<ULONG>(sptEnum));
  }
  EXPECT_FALSE(Section(Construct(kRegEx), Section::Information).GetProperty(15, sofNoCreate).IsValid());
}

// The washers turn the serial control lines on; a socket keeps what its
// transport wrote, which is what a Bravo's serial line keeps too.
TEST_F(SciCanModels, TheWashersTurnOnTheSerialControlLinesOnly) {
  // Builds a new device with a serial connection on each call, so no model's value can carry over
  // to the next.
  auto control_lines = [&](const char* model) {
    CKeloStorage serial = Construct(model, kClsidSerial).GetStorage(kClassConnection).GetStorage(kClassSerialParameters);
    return serial.GetProperty(kSerialControlLines, sofNoCreate).GetValueULong();
  };
  // The 2 is kControlLinesOn from the model source, which both washer families write through
  // kWasherDefaults.
  for (const char* model : {kHydrimM2, kHydrimC61, kRegEx}) EXPECT_EQ(control_lines(model), 2u) << model;
  // Shows that the value comes from the washers' defaults and is not what a serial connection has
  // anyway.
  EXPECT_NE(control_lines(kBravo), 2u);
  // The Bravo serves as the reference because its family replaces no connection defaults. If the
  // washers' serial replacement also reached the socket parameters, the two dumps would differ.
  CKeloStorage socket = Construct(kHydrimM2, kClsidSocket).GetStorage(kClassConnection);
  CKeloStorage plain = Construct(kBravo, kClsidSocket).GetStorage(kClassConnection);
  EXPECT_EQ(kelo::devices::kit::testing::DumpDevice(socket.GetStorage(kelo::devices::kClassSocketParameters)),
            kelo::devices::kit::testing::DumpDevice(plain.GetStorage(kelo::devices::kClassSocketParameters)));
}

}  // namespace
