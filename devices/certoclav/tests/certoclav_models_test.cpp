// The CertoClav Steri24: golden dumps, and the file variant's mask and
// marker file over the transport's other defaults.
#include <gtest/gtest.h>

#include "devices/certoclav/certoclav_models.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"

using kelo::devices::certoclav::CComDeviceCertoClavGeneric;

namespace {

using kelo::devices::kClassFileParameters;
using kelo::devices::kClsidFile;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

const std::string kGolden = KELO_SOURCE_DIR "/devices/certoclav/tests/golden/";
constexpr const char* kSteri24Ftp = "{33C7C2E0-506A-4710-9221-14898247E829}";

using CertoClavModels = ShellModuleFixture<CComDeviceCertoClavGeneric>;

TEST_F(CertoClavModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::certoclav::Models().size(), 2u);
  ExpectGoldenModule(kelo::devices::certoclav::Models(), kGolden);
}

TEST_F(CertoClavModels, EveryModelCreatesItsDeviceWithItsParser) {
  ExpectEveryParserInstalled(kelo::devices::certoclav::Models());
}

TEST_F(CertoClavModels, TheFileVariantAddsTheMarkerFileAndItsMaskOnly) {
  CKeloStorage file = Parameters(Construct(kSteri24Ftp, kClsidFile), kClassFileParameters);
  EXPECT_EQ(TextOf(file, kelo::devices::kit::kFileMask), "*.txt");
  EXPECT_EQ(file.GetProperty(kelo::devices::kit::kFileProperties, sofNoCreate).GetValueULong(), 4u);
  EXPECT_FALSE(file.GetProperty(kelo::devices::kit::kFileStrategy, sofNoCreate).IsValid());
}

}  // namespace
