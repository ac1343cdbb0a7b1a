// The EndoTechnik drying cabinet: golden dumps and its FTP defaults.
#include <gtest/gtest.h>

#include "devices/endotechnik/endotechnik_models.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"

using kelo::devices::endotechnik::CComDeviceEndoTechnikGeneric;

namespace {

using kelo::devices::kClassConnection;
using kelo::devices::kClassFtpClientParameters;
using kelo::devices::kClsidFtpClient;
using kelo::devices::kClsidTrace;
using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

const std::string kGolden = KELO_SOURCE_DIR "/devices/endotechnik/tests/golden/";
constexpr const char* kDryMaster = "{295240CF-8F41-42C9-9EDB-58513A1422EA}";

using EndoTechnikModels = ShellModuleFixture<CComDeviceEndoTechnikGeneric>;

// Asserting the count first makes a second model fail here until this number is raised along with
// its golden dumps.
TEST_F(EndoTechnikModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::endotechnik::Models().size(), 1u);
  ExpectGoldenModule(kelo::devices::endotechnik::Models(), kGolden);
}

// Depends on the parser class being installed where the tests run, unlike the golden comparison of
// stored values.
TEST_F(EndoTechnikModels, EveryModelCreatesItsParser) {
  ExpectEveryParserInstalled(kelo::devices::endotechnik::Models());
}

TEST_F(EndoTechnikModels, TheDryMasterFetchesItsCsvFilesFromTransfer) {
  CKeloStorage device = Construct(kDryMaster, kClsidFtpClient);
  CKeloStorage ftp = device.GetStorage(kClassConnection).GetStorage(kClassFtpClientParameters);
  // Asserted, since the reads below mean nothing without this storage.
  ASSERT_TRUE(ftp.IsValid());
  EXPECT_EQ(TextOf(ftp, 7), "/Transfer");
  EXPECT_EQ(TextOf(ftp, 8), "*.csv");
  // Property 9 holds the extras; 4 is the flag that adds a line end, needed because the last line
  // of a cabinet's file lacks one.
  EXPECT_EQ(ftp.GetProperty(9, sofNoCreate).GetValueULong(), 4u);
  EXPECT_EQ(Section(device, Section::Information).GetProperty(19, sofNoCreate).GetValueULong(), 11u);
  // The FTP settings belong to the FTP link alone: the same model on the trace transport must not
  // even have their storage.
  EXPECT_FALSE(Construct(kDryMaster, kClsidTrace).GetStorage(kClassConnection).GetStorage(kClassFtpClientParameters).IsValid());
}

}  // namespace
