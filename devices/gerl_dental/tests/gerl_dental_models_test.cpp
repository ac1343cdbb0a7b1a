// The GERL Dental GERLoCLAV: golden dumps, and the file link's strategy
// replaced and its marker file added.
#include <gtest/gtest.h>

#include "devices/gerl_dental/gerl_dental_models.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"

namespace {

using kelo::devices::kClassFileParameters;
using kelo::devices::kClsidFile;
using namespace kelo::devices::shell::testing;  // NOLINT

const std::string kGolden = KELO_SOURCE_DIR "/devices/gerl_dental/tests/golden/";
constexpr const char* kGerloclav = "{7C1D3787-476F-437D-9427-D7EC9C49FA43}";

using GerlModels = ShellModuleFixture<CComDeviceGerlGeneric>;

TEST_F(GerlModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::gerl_dental::Models().size(), 1u);
  ExpectGoldenModule(kelo::devices::gerl_dental::Models(), kGolden);
}

// No component of this build installs the module's parsers.
TEST_F(GerlModels, EveryModelNamesItsMissingParser) {
  ExpectEveryParserMissingAndNamed(kelo::devices::gerl_dental::Models());
}

TEST_F(GerlModels, TheFileLinkSearchesRecursivelyWithoutNotificationForReportsWithAMarkerFile) {
  CKeloStorage device = Construct(kGerloclav, kClsidFile);
  CKeloStorage file = Parameters(device, kClassFileParameters);
  ASSERT_TRUE(file.GetProperty(kelo::devices::kit::kFileStrategy, sofNoCreate).SetValueULong(2 | 8, false, true));
  std::unique_ptr<CDeviceBase> model = object_->CreateModel(kGerloclav);
  ASSERT_TRUE(model);
  model->ApplyConnectionDefaultsToDevice(device);
  EXPECT_EQ(file.GetProperty(kelo::devices::kit::kFileStrategy, sofNoCreate).GetValueULong(), 1u);
  EXPECT_EQ(file.GetProperty(kelo::devices::kit::kFileProperties, sofNoCreate).GetValueULong(), 4u);
  EXPECT_EQ(TextOf(file, kelo::devices::kit::kFileMask), "*.htm");
}

}  // namespace
