// The Cantel endoSTORE: golden dumps, and its file connection's mask and
// flags.
#include <gtest/gtest.h>

#include "devices/cantel/cantel_models.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"

namespace {

using kelo::devices::kClassFileParameters;
using kelo::devices::kClsidFile;
using namespace kelo::devices::kit;  // NOLINT
using namespace kelo::devices::shell::testing;  // NOLINT

const std::string kGolden = KELO_SOURCE_DIR "/devices/cantel/tests/golden/";
constexpr const char* kEndoStore = "{A207FD56-E960-4703-8E82-22BAF007AB21}";

using CantelModels = ShellModuleFixture<CComDeviceCantelGeneric>;

TEST_F(CantelModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::cantel::Models().size(), 1u);
  ExpectGoldenModule(kelo::devices::cantel::Models(), kGolden);
}

// No component of this build installs the module's parsers.
TEST_F(CantelModels, EveryModelNamesItsMissingParser) {
  ExpectEveryParserMissingAndNamed(kelo::devices::cantel::Models());
}

TEST_F(CantelModels, TheFileConnectionLooksForHistoryFiles) {
  CKeloStorage file = Parameters(Construct(kEndoStore, kClsidFile), kClassFileParameters);
  ASSERT_TRUE(file.IsValid());
  EXPECT_EQ(TextOf(file, kFileMask), "*.his");
  EXPECT_EQ(file.GetProperty(kFileExtras, sofNoCreate).GetValueULong() & 9u, 9u);
  EXPECT_EQ(file.GetProperty(kFileStrategy, sofNoCreate).GetValueULong() & 2u, 2u);
}

}  // namespace
