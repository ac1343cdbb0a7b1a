// The ulrich tourniquets: golden dumps, and what both models share: their
// name, category and property 17, and no measurement sections.
#include <gtest/gtest.h>

#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "devices/ulrich/ulrich_models.h"

using kelo::devices::ulrich::CComDeviceUlrichGeneric;

namespace {

using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

const std::string kGolden = KELO_SOURCE_DIR "/devices/ulrich/tests/golden/";

using UlrichModels = ShellModuleFixture<CComDeviceUlrichGeneric>;

TEST_F(UlrichModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::ulrich::Models().size(), 2u);
  ExpectGoldenModule(kelo::devices::ulrich::Models(), kGolden);
}

TEST_F(UlrichModels, EveryModelsParserIsInstalled) {
  ExpectEveryParserInstalled(kelo::devices::ulrich::Models());
}

TEST_F(UlrichModels, BothAreTourniquetsWithoutMeasurements) {
  for (const kelo::devices::kit::ModelSpec& model : kelo::devices::ulrich::Models()) {
    SCOPED_TRACE(model.id);
    CKeloStorage device = Construct(model.id);
    CKeloStorage information = Section(device, Section::Information);
    EXPECT_EQ(TextOf(information, 4), "ULR - ");
    EXPECT_EQ(information.GetProperty(19, sofNoCreate).GetValueULong(), 10u);
    EXPECT_EQ(information.GetProperty(17, sofNoCreate).GetValueULong(), 1u);
    EXPECT_FALSE(Section(device, Section::Sensors).IsValid());
    EXPECT_FALSE(Section(device, Section::Display).IsValid());
  }
}

}  // namespace
