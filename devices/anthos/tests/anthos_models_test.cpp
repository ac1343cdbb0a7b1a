// The Anthos autoclave: golden dumps and what its module's texts make of the
// family it shares with the Cefla module.
#include <gtest/gtest.h>

#include "devices/anthos/anthos_models.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"

using kelo::devices::anthos::CComDeviceAnthosGeneric;

namespace {

using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

const std::string kGolden = KELO_SOURCE_DIR "/devices/anthos/tests/golden/";
constexpr const char* kModel = "{B34D659E-BAB6-4982-8BD3-EDE2C669C191}";

using AnthosModels = ShellModuleFixture<CComDeviceAnthosGeneric>;

TEST_F(AnthosModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::anthos::Models().size(), 1u);
  ExpectGoldenModule(kelo::devices::anthos::Models(), kGolden);
  ExpectEveryParserInstalled(kelo::devices::anthos::Models());
}

TEST_F(AnthosModels, TheModuleNamesItsMakerAndModel) {
  CKeloStorage information = Section(Construct(kModel), Section::Information);
  EXPECT_EQ(TextOf(information, 5), "Anthos SRL");
  EXPECT_EQ(TextOf(information, 4), "AN - ");
  EXPECT_EQ(TextOf(information, 6), "A/A-PLUS/A-PLATINUM");
  EXPECT_EQ(Section(Construct(kModel), Section::Sensors).GetStorage("Sensor01").GetProperty(8, sofNoCreate).Build(),
            "Temp. Chamber");
}

}  // namespace
