// The Castellini autoclave: golden dumps and what its module's texts make of the
// family it shares with the Cefla module.
#include <gtest/gtest.h>

#include "devices/castellini/castellini_models.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"

using kelo::devices::castellini::CComDeviceCastelliniGeneric;

namespace {

using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

const std::string kGolden = KELO_SOURCE_DIR "/devices/castellini/tests/golden/";
constexpr const char* kModel = "{7C53B11F-5C24-40EB-BA2E-44595F5B3967}";

using CastelliniModels = ShellModuleFixture<CComDeviceCastelliniGeneric>;

TEST_F(CastelliniModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::castellini::Models().size(), 1u);
  ExpectGoldenModule(kelo::devices::castellini::Models(), kGolden);
  ExpectEveryParserInstalled(kelo::devices::castellini::Models());
}

TEST_F(CastelliniModels, TheModuleNamesItsMakerAndModel) {
  CKeloStorage information = Section(Construct(kModel), Section::Information);
  EXPECT_EQ(TextOf(information, 5), "Castellini SpA");
  EXPECT_EQ(TextOf(information, 4), "CS - ");
  EXPECT_EQ(TextOf(information, 6), "C/C-PLUS/C-PLATINUM");
  EXPECT_EQ(Section(Construct(kModel), Section::Sensors).GetStorage("Sensor01").GetProperty(8, sofNoCreate).Build(),
            "Temp. Chamber");
}

}  // namespace
