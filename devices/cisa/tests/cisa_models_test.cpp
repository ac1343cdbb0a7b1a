// The CISA 3270 HB: golden dumps, and the file link that reads only XML
// files, with every file property the transport set cleared.
#include <gtest/gtest.h>

#include "devices/cisa/cisa_models.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"

namespace {

using kelo::devices::kClassFileParameters;
using kelo::devices::kClsidFile;
using namespace kelo::devices::shell::testing;  // NOLINT
namespace kit = kelo::devices::kit;

const std::string kGolden = KELO_SOURCE_DIR "/devices/cisa/tests/golden/";
constexpr const char* k3270Hb = "{F3877A8E-4520-4765-BDF1-3F795BAAB1CC}";

using CisaModels = ShellModuleFixture<CComDeviceCisaGeneric>;

TEST_F(CisaModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::cisa::Models().size(), 1u);
  ExpectGoldenModule(kelo::devices::cisa::Models(), kGolden);
}

// No component of this build installs the module's parsers.
TEST_F(CisaModels, EveryModelNamesItsMissingParser) {
  ExpectEveryParserMissingAndNamed(kelo::devices::cisa::Models());
}

TEST_F(CisaModels, TheFileLinkReadsXmlFilesWithoutTheTransportsPropertyBits) {
  CKeloStorage device = Construct(k3270Hb, kClsidFile);
  CKeloStorage file = Parameters(device, kClassFileParameters);
  EXPECT_EQ(TextOf(file, kit::kFileMask), "*.xml");
  EXPECT_EQ(file.GetProperty(kit::kFileStrategy, sofNoCreate).GetValueULong(), 2u);

  // Applied again over bits a transport had set: the properties are cleared,
  // the strategy keeps its bits.
  ASSERT_TRUE(file.GetProperty(kit::kFileProperties, sofNoCreate).SetValueULong(4 | 16, false, true));
  ASSERT_TRUE(file.GetProperty(kit::kFileStrategy, sofNoCreate).SetValueULong(1, false, true));
  std::unique_ptr<CDeviceBase> model = object_->CreateModel(k3270Hb);
  ASSERT_TRUE(model);
  model->ApplyConnectionDefaultsToDevice(device);
  EXPECT_EQ(file.GetProperty(kit::kFileProperties, sofNoCreate).GetValueULong(), 0u);
  EXPECT_EQ(file.GetProperty(kit::kFileStrategy, sofNoCreate).GetValueULong(), 3u);
}

}  // namespace
