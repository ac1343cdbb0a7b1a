// The KaVo autoclaves of the Sirona family: golden dumps of the catalogue
// and of a new device of every model on each link it offers.
#include <gtest/gtest.h>

#include "devices/kavo_dental_gmbh/kavo_dental_gmbh_models.h"
#include "devices/module_shell/testing/shell_module_fixture.h"

namespace {

const std::string kGolden = KELO_SOURCE_DIR "/devices/kavo_dental_gmbh/tests/golden/";

using KavoModels = kelo::devices::shell::testing::ShellModuleFixture<CComDeviceKavoGeneric>;

TEST_F(KavoModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::kavo::Models().size(), 1u);
  ExpectGoldenModule(kelo::devices::kavo::Models(), kGolden);
}

// No component of this build installs the module's parsers.
TEST_F(KavoModels, EveryModelNamesItsMissingParser) {
  ExpectEveryParserMissingAndNamed(kelo::devices::kavo::Models());
}

}  // namespace
