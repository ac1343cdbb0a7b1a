// The Bandelin Trison: golden dumps, its polled socket, the log folder of any
// removable drive, and the trace connection that keeps its own parameters
// however its transport's class id is written.
#include <gtest/gtest.h>

#include "platform/contracts/protocol_ids.h"
#include "devices/bandelin/bandelin_models.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"

using kelo::devices::CDeviceBase;

using kelo::devices::bandelin::CComDeviceBandelinGeneric;

namespace {

using kelo::devices::kClassConnection;
using kelo::devices::kClassFileParameters;
using kelo::devices::kClsidFile;
using kelo::devices::kClsidSocket;
using kelo::devices::kClsidTrace;
using kelo::devices::kPropConnectionTransport;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::kGuidText;
using kelo::protocols::CLSID_ComProtocolPollBandelinTrison;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

const std::string kGolden = KELO_SOURCE_DIR "/devices/bandelin/tests/golden/";
constexpr const char* kTrison = "{696BF95A-6052-43F5-B201-69054270DA6B}";
constexpr ULONG kFileType = 4;
constexpr ULONG kFileStrategy = 5;
constexpr ULONG kFileMainPath = 6;
constexpr ULONG kFileMask = 8;

using BandelinModels = ShellModuleFixture<CComDeviceBandelinGeneric>;

TEST_F(BandelinModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::bandelin::Models().size(), 1u);
  ExpectGoldenModule(kelo::devices::bandelin::Models(), kGolden);
}

TEST_F(BandelinModels, EveryModelCreatesItsDeviceWithItsParser) {
  ExpectEveryParserInstalled(kelo::devices::bandelin::Models());
}

TEST_F(BandelinModels, TheSocketIsPolledAndTheOtherLinksNameNoProtocol) {
  const ConnectionExpectation rows[] = {
      {.model = kTrison, .transport = kClsidSocket, .caption = "TCP/IP",
       .protocol = kGuidText<CLSID_ComProtocolPollBandelinTrison>.text, .port = "12345", .mode = 2},
      {.model = kTrison, .transport = kClsidFile, .protocol = ""},
      {.model = kTrison, .transport = kClsidTrace, .protocol = ""},
  };
  for (const ConnectionExpectation& row : rows) ExpectConnection(Construct(row.model, row.transport), row);
}

TEST_F(BandelinModels, TheFileLinkReadsTheLogFolderOfAnyDriveAndKeepsOtherStrategyBits) {
  CKeloStorage device = Construct(kTrison, kClsidFile);
  CKeloStorage file = Parameters(device, kClassFileParameters);
  EXPECT_EQ(file.GetProperty(kFileType, sofNoCreate).GetValueULong(), 3u);  // a drive
  EXPECT_EQ(TextOf(file, kFileMainPath), "\\LOG");
  EXPECT_EQ(TextOf(file, kFileMask), "Log*.txt");
  EXPECT_EQ(file.GetProperty(kFileStrategy, sofNoCreate).GetValueULong(), 2u);

  // Applied again over a strategy the user widened, only the no-notification bit is added.
  ASSERT_TRUE(file.GetProperty(kFileStrategy, sofNoCreate).SetValueULong(1, false, true));
  std::unique_ptr<CDeviceBase> model = object_->CreateModel(kTrison);
  ASSERT_TRUE(model);
  model->ApplyConnectionDefaultsToDevice(device);
  EXPECT_EQ(file.GetProperty(kFileStrategy, sofNoCreate).GetValueULong(), 3u);
}

TEST_F(BandelinModels, ATraceConnectionKeepsItsParametersHoweverItsClassIdIsWritten) {
  const char* forms[] = {kClsidTrace, "{08d15fbb-8e99-4edf-9579-153b22bdddf0}", "08D15FBB-8E99-4EDF-9579-153B22BDDDF0"};
  for (const char* form : forms) {
    SCOPED_TRACE(form);
    CKeloStorage device = Construct(kTrison, kClsidTrace);
    CKeloStorage connection = device.GetStorage(kClassConnection);
    ASSERT_TRUE(connection.GetProperty(kPropConnectionTransport, sofNoCreate).SetValueString(form, false, true));
    CKeloStorage file = connection.GetStorage(kClassFileParameters);
    ASSERT_TRUE(file.IsValid());
    std::string before = TextOf(file, kFileMainPath);
    std::unique_ptr<CDeviceBase> model = object_->CreateModel(kTrison);
    ASSERT_TRUE(model);
    model->ApplyConnectionDefaultsToDevice(device);
    EXPECT_EQ(TextOf(file, kFileMainPath), before);
    EXPECT_NE(TextOf(file, kFileMask), "Log*.txt");
  }
}

}  // namespace
