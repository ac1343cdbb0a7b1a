// The Dentares autoclaves of the Sirona family: golden dumps of the catalogue
// and of a new device of every model on each link it offers.
#include <gtest/gtest.h>

#include "devices/dentares/dentares_models.h"
#include "devices/module_shell/testing/shell_module_fixture.h"

namespace {

const std::string kGolden = KELO_SOURCE_DIR "/devices/dentares/tests/golden/";

using DentaresModels = kelo::devices::shell::testing::ShellModuleFixture<CComDeviceDentaresGeneric>;

TEST_F(DentaresModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::dentares::Models().size(), 2u);
  ExpectGoldenModule(kelo::devices::dentares::Models(), kGolden);
}

// No component of this build installs the module's parsers.
TEST_F(DentaresModels, EveryModelNamesItsMissingParser) {
  ExpectEveryParserMissingAndNamed(kelo::devices::dentares::Models());
}

}  // namespace
