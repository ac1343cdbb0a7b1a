// The AT-OS AWD: golden dumps of its catalogue and of a new device on each
// link, and the device its installed parser is created for.
#include <gtest/gtest.h>

#include "devices/atos/atos_models.h"
#include "devices/module_shell/testing/shell_module_fixture.h"

using kelo::devices::atos::CComDeviceAtOsGeneric;

namespace {

using namespace kelo::devices::shell::testing;  // NOLINT

const std::string kGolden = KELO_SOURCE_DIR "/devices/atos/tests/golden/";

using AtOsModels = ShellModuleFixture<CComDeviceAtOsGeneric>;

TEST_F(AtOsModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::atos::Models().size(), 1u);
  ExpectGoldenModule(kelo::devices::atos::Models(), kGolden);
}

TEST_F(AtOsModels, EveryModelCreatesItsDeviceWithItsParser) {
  ExpectEveryParserInstalled(kelo::devices::atos::Models());
}

}  // namespace
