// The Zirbus autoclaves: golden dumps, and the saturated-steam evaluation
// read from the chamber pressure in either model.
#include <gtest/gtest.h>

#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "devices/zirbus/zirbus_models.h"

using kelo::devices::zirbus::CComDeviceZirbusGeneric;

namespace {

using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

constexpr ULONG kEvaluationType = 4096;
constexpr ULONG kSourceSensor = 4097;
const std::string kGolden = KELO_SOURCE_DIR "/devices/zirbus/tests/golden/";

using ZirbusModels = ShellModuleFixture<CComDeviceZirbusGeneric>;

TEST_F(ZirbusModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::zirbus::Models().size(), 2u);
  ExpectGoldenModule(kelo::devices::zirbus::Models(), kGolden);
}

TEST_F(ZirbusModels, EveryModelCreatesItsParser) { ExpectEveryParserInstalled(kelo::devices::zirbus::Models()); }

TEST_F(ZirbusModels, EitherModelEvaluatesSaturatedSteamFromTheChamberPressure) {
  for (const kelo::devices::kit::ModelSpec& model : kelo::devices::zirbus::Models()) {
    SCOPED_TRACE(model.id);
    CKeloStorage device = Construct(model.id);
    CKeloStorage sensors = Section(device, Section::Sensors);
    EXPECT_EQ(sensors.GetStorage("Sensor04").GetProperty(3, sofNoCreate).GetName(), "Capteur 4");
    EXPECT_FALSE(sensors.GetStorage("Sensor05").IsValid());
    CKeloStorage evaluation = Section(device, Section::Evaluations).GetStorage("Evaluation01");
    ASSERT_TRUE(evaluation.IsValid());
    EXPECT_EQ(TextOf(evaluation, kSourceSensor), "Sensor04");
    EXPECT_EQ(evaluation.GetProperty(kEvaluationType, sofNoCreate).GetValueULong(), 1u);  // IAPWS
    EXPECT_EQ(TextOf(Section(device, Section::Information), 4), "ZIR -");
  }
}

}  // namespace
