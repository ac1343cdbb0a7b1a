// The Lautenschläger "Blaue Serie": golden dumps of its catalogue and of a new
// device on each link.
#include <gtest/gtest.h>

#include "devices/lautenschlaeger/lautenschlaeger_models.h"
#include "devices/module_shell/testing/shell_module_fixture.h"

using kelo::devices::lautenschlaeger::CComDeviceLautenschlaegerGeneric;

namespace {

using namespace kelo::devices::shell::testing;  // NOLINT

const std::string kGolden = KELO_SOURCE_DIR "/devices/lautenschlaeger/tests/golden/";

using LautenschlaegerModels = ShellModuleFixture<CComDeviceLautenschlaegerGeneric>;

TEST_F(LautenschlaegerModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::lautenschlaeger::Models().size(), 1u);
  ExpectGoldenModule(kelo::devices::lautenschlaeger::Models(), kGolden);
}

}  // namespace
