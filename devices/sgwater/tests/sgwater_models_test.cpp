// The SG Water units: golden dumps, the euROClear's fill level and
// threshold lines, the LSE 200's key order, and Control handed to the parser.
#include <gtest/gtest.h>

#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "devices/sgwater/sgwater_models.h"

using kelo::devices::sgwater::CComDeviceSgWaterGeneric;

namespace {

using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

// An absolute path into the source tree, so the test does not depend on the working directory. The
// final slash lets file names be appended directly.
const std::string kGolden = KELO_SOURCE_DIR "/devices/sgwater/tests/golden/";
constexpr const char* kClear = "{406E0321-AE2B-4CD7-887C-67C71FA3D0F6}";
constexpr const char* kLse200 = "{AC77F220-3958-4117-AB22-4C7053DFFAB1}";

using SgWaterModels = ShellModuleFixture<CComDeviceSgWaterGeneric>;

// The count is asserted first, so a model added or dropped stops the test before any golden file
// is compared.
TEST_F(SgWaterModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::sgwater::Models().size(), 3u);
  ExpectGoldenModule(kelo::devices::sgwater::Models(), kGolden);
}

TEST_F(SgWaterModels, TheEuroclearShowsItsFillLevelScalingAndTwoThresholds) {
  CKeloStorage device = Construct(kClear);
  CKeloStorage sensors = Section(device, Section::Sensors);
  // Sensor04's row ends in explicit flags, the last of them false, while Sensor03 leaves them at
  // their defaults; that is why the same property is expected with display 22 here and 20 there.
  EXPECT_EQ(sensors.GetStorage("Sensor04").GetProperty(13, sofNoCreate).GetDisplay(), 22u);
  EXPECT_EQ(sensors.GetStorage("Sensor03").GetProperty(13, sofNoCreate).GetDisplay(), 20u);
  CKeloStorage lines = Section(device, Section::Lines);
  // The values 10 and 15 are those of the two rows in kClearLines, in the same order.
  EXPECT_DOUBLE_EQ(lines.GetStorage("Line01").GetProperty(12, sofNoCreate).GetValueDouble(), 10);
  EXPECT_DOUBLE_EQ(lines.GetStorage("Line02").GetProperty(12, sofNoCreate).GetValueDouble(), 15);
  EXPECT_TRUE(lines.GetStorage("Line02").GetProperty(9, sofNoCreate).GetValueBool());
  // The property must be absent altogether, not merely zero; sofNoCreate keeps the lookup from
  // adding it.
  EXPECT_FALSE(Section(device, Section::Information).GetProperty(12, sofNoCreate).IsValid());
}

// Labels count through the sorted keys, not the rows of the sensor table: Sensor00 is "Capteur 1"
// although its row comes third. In the rows checked, the two conductivity sensors expect index 1,
// the temperature and percentage sensors 0.
TEST_F(SgWaterModels, TheLse200NumbersItsSensorsInKeyOrder) {
  CKeloStorage sensors = Section(Construct(kLse200), Section::Sensors);
  struct Row {
    const char* key;
    const char* label;
    ULONG index;
  } rows[] = {{"Sensor00", "Capteur 1", 1}, {"Sensor01", "Capteur 2", 0}, {"Sensor02b", "Capteur 3", 1},
              {"Sensor04", "Capteur 4", 0}, {"Sensor07", "Capteur 7", 0}};
  for (const Row& row : rows) {
    CKeloStorage sensor = sensors.GetStorage(row.key);
    EXPECT_EQ(sensor.GetProperty(3, sofNoCreate).GetName(), row.label) << row.key;
    EXPECT_EQ(sensor.GetProperty(5, sofNoCreate).GetValueULong(), row.index) << row.key;
  }
}

// Nothing is constructed or connected before the call, so the command has nowhere to go and must
// come back as E_FAIL instead of passing for a success.
TEST_F(SgWaterModels, ControlWithoutTransportFails) {
  CComVariant out;
  EXPECT_EQ(object_->Control(CComVariant(1L), CComVariant(), &out), E_FAIL);
}

}  // namespace
