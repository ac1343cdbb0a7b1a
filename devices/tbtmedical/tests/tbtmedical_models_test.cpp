// The TBT Medical PLUSTEAM: golden dumps of its catalogue and of a new device
// on each link, and the device its installed parser is created for.
#include <gtest/gtest.h>

#include "devices/module_shell/testing/shell_module_fixture.h"
#include "devices/tbtmedical/tbtmedical_models.h"

using kelo::devices::tbtmedical::CComDeviceTbtMedicalGeneric;

namespace {

using namespace kelo::devices::shell::testing;  // NOLINT

const std::string kGolden = KELO_SOURCE_DIR "/devices/tbtmedical/tests/golden/";

using TbtMedicalModels = ShellModuleFixture<CComDeviceTbtMedicalGeneric>;

TEST_F(TbtMedicalModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::tbtmedical::Models().size(), 1u);
  ExpectGoldenModule(kelo::devices::tbtmedical::Models(), kGolden);
}

TEST_F(TbtMedicalModels, EveryModelCreatesItsDeviceWithItsParser) {
  ExpectEveryParserInstalled(kelo::devices::tbtmedical::Models());
}

}  // namespace
