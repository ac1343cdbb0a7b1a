// The Faro models: golden dumps, their installed parsers, the Nisea models'
// swapped channels, and whose maker's number the user may edit.
#include <gtest/gtest.h>

#include "devices/faro/faro_models.h"
#include "devices/module_shell/testing/shell_module_fixture.h"

using kelo::devices::faro::CComDeviceFaroGeneric;

namespace {

using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::storage::sofNoCreate;
using kelo::storage::spfReadOnly;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

const std::string kGolden = KELO_SOURCE_DIR "/devices/faro/tests/golden/";
constexpr const char* kStepPlus = "{A83F9C3F-9B2D-4477-9B06-0CC00AB87EF0}";
constexpr const char* kSk07 = "{04E4B72D-0AEF-40B0-A7C8-F949F469F347}";
constexpr const char* kNisea = "{8B337C3D-292F-4129-A37D-63A8F8988D3E}";
constexpr const char* kVapoorize = "{220850B5-7C06-4782-85CB-13EF25AD9B0A}";

using FaroModels = ShellModuleFixture<CComDeviceFaroGeneric>;

TEST_F(FaroModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  // The count is asserted, not expected: with another number of models the test ends here instead
  // of comparing a changed table with the golden files.
  ASSERT_EQ(kelo::devices::faro::Models().size(), 4u);
  ExpectGoldenModule(kelo::devices::faro::Models(), kGolden);
}

TEST_F(FaroModels, EveryModelsParserIsInstalled) { ExpectEveryParserInstalled(kelo::devices::faro::Models()); }

TEST_F(FaroModels, TheNiseaModelsListPressureAndTemperatureTheOtherWayRound) {
  // Property 18 is read from the first two sensors: kNisea gives 1 then 0, kVapoorize 0 then 1. A
  // swap in either model fails both expectations of its row.
  struct Row {
    const char* model;
    ULONG first_kind;
    ULONG second_kind;
  } rows[] = {{kNisea, 1, 0}, {kVapoorize, 0, 1}};
  for (const Row& row : rows) {
    CKeloStorage sensors = Section(Construct(row.model), Section::Sensors);
    EXPECT_EQ(sensors.GetStorage("Sensor01").GetProperty(18, sofNoCreate).GetValueULong(), row.first_kind);
    EXPECT_EQ(sensors.GetStorage("Sensor02").GetProperty(18, sofNoCreate).GetValueULong(), row.second_kind);
  }
  // A model without sensors has no valid Sensors section at all, rather than an empty one.
  EXPECT_FALSE(Section(Construct(kStepPlus), Section::Sensors).IsValid());
}

TEST_F(FaroModels, OnlyTheNiseaPremiumIILetsTheUserEditTheMakersNumber) {
  struct Row {
    const char* model;
    bool read_only;
  } rows[] = {{kStepPlus, true}, {kSk07, true}, {kNisea, true}, {kVapoorize, false}};
  for (const Row& row : rows) {
    CKeloProperty number = Section(Construct(row.model), Section::Information).GetProperty(10, sofNoCreate);
    // The mask looks at the read-only bit alone, so the property's other flags do not matter here;
    // the model id in the message tells which row failed.
    EXPECT_EQ((number.GetFlags() & spfReadOnly) != 0, row.read_only) << row.model;
  }
}

}  // namespace
