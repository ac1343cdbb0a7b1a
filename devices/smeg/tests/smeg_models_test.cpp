// The SMEG models: golden dumps (each with its own parser and category) and
// no display or measurement sections.
#include <gtest/gtest.h>

#include "devices/module_shell/testing/shell_module_fixture.h"
#include "devices/smeg/smeg_models.h"

using kelo::devices::smeg::CComDeviceSmegGeneric;

namespace {

using kelo::record_format::Section;
using kelo::corelib::CKeloStorage;

const std::string kGolden = KELO_SOURCE_DIR "/devices/smeg/tests/golden/";

using SmegModels = kelo::devices::shell::testing::ShellModuleFixture<CComDeviceSmegGeneric>;

// The count is asserted first, so an added or dropped model ends the test here, before the dumps
// are compared.
TEST_F(SmegModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::smeg::Models().size(), 2u);
  ExpectGoldenModule(kelo::devices::smeg::Models(), kGolden);
}

TEST_F(SmegModels, NeitherModelHasDisplayOrMeasurements) {
  for (const kelo::devices::kit::ModelSpec& model : kelo::devices::smeg::Models()) {
    CKeloStorage device = Construct(model.id);
    // The type is written in full because Section, inside the fixture, is the helper called below.
    // Before "::" the lookup skips functions, so Section::Display still finds the type.
    for (kelo::record_format::Section section : {Section::Display, Section::Sensors, Section::Lines, Section::Evaluations})
      EXPECT_FALSE(Section(device, section).IsValid()) << model.id;
  }
}

}  // namespace
