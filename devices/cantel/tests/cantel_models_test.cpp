// The Cantel endoSTORE: golden dumps, a run with its parser on the file
// transport, and its file connection's mask and flags.
#include <gtest/gtest.h>

#include "devices/cantel/cantel_models.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/atl/coledatetime.h"
#include "record_format/process_data.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

using kelo::devices::cantel::CComDeviceCantelGeneric;

namespace {

using kelo::devices::kClassFileParameters;
using kelo::devices::kClsidFile;
using kelo::devices::kit::testing::RunWithFiles;
using namespace kelo::devices::kit;  // NOLINT
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

const std::string kGolden = KELO_SOURCE_DIR "/devices/cantel/tests/golden/";
constexpr const char* kEndoStore = "{A207FD56-E960-4703-8E82-22BAF007AB21}";

using CantelModels = ShellModuleFixture<CComDeviceCantelGeneric>;

TEST_F(CantelModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::cantel::Models().size(), 1u);
  ExpectGoldenModule(kelo::devices::cantel::Models(), kGolden);
}

// A run as the devices engine runs it, on the file transport with the
// EndoStore parser: each history dropped into the folder becomes a record of
// its own, dated by its file name as the transport's head gives it; a name
// with "&" and "<" reaches the parser decoded (it names no date, which the
// log says); a history that carries a "KeloFile" element of its own keeps
// the date of its file; a broken history gives no record, a line in the
// log, and the next file is still read.
TEST_F(CantelModels, HistoriesDroppedIntoTheFolderBecomeRecords) {
  kelo::parsers::testing::CTestFolder folder("kelo-cantel-run");
  CKeloStorage device = Construct(kEndoStore, kClsidFile);
  // Without the marker file the transport takes each file away once read.
  Parameters(device, kClassFileParameters).CreateProperty(7).SetValueULong(0, false, true);
  const std::string history = kelo::parsers::testing::ReadFixture(
      KELO_SOURCE_DIR "/parsers/cantel_endostore/tests/fixtures/endostore_history.xml");
  ASSERT_FALSE(history.empty());
  std::string own_head = history;
  own_head.insert(own_head.find("<Events"), "<KeloFile>1999_01_01.his</KeloFile>");
  const std::string broken = history.substr(0, history.find("<Events"));
  ::testing::internal::CaptureStderr();
  auto run = RunWithFiles(CComDeviceCantelGeneric::kIdentity.clsid, device, folder.Path(),
                          {{"2012_03_04.his", history},
                           {"2012_03_05 a&b<c.his", history},
                           {"2012_03_06.his", broken},
                           {"2012_03_07.his", own_head}},
                          3);
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  EXPECT_NE(log.find("/in/2012_03_05 a&b<c.his\" names no date"), std::string::npos) << log;
  EXPECT_NE(log.find("a history broke off"), std::string::npos) << log;
  ASSERT_EQ(run.record_paths.size(), 3u);
  const char* dates[] = {"2012-03-04", nullptr, "2012-03-07"};
  for (std::size_t i = 0; i < run.record_paths.size(); ++i) {
    CKeloStoreRecord record(CKeloStorage::OpenFile(run.record_paths[i].c_str(), smfMultiReader));
    CManagedObjectPtr<CKeloStoreDevice> copy = record.GetDevice();
    ASSERT_TRUE(copy) << i;
    CKeloStorage process = Section(copy->GetStorage(), kelo::record_format::Section::ProcessData);
    const COleDateTime start = kelo::record_format::Read(process, kelo::record_format::process_data::kStart);
    if (dates[i] != nullptr) {
      EXPECT_EQ(std::string(start.Format("%Y-%m-%d").GetString()), dates[i]) << i;
    } else {
      EXPECT_NE(std::string(start.Format("%Y").GetString()), "2012") << i;
    }
    EXPECT_EQ(std::string(kelo::record_format::Read(process, kelo::record_format::process_data::kResult).GetString()),
              "OK")
        << i;
  }
}

TEST_F(CantelModels, TheFileConnectionLooksForHistoryFiles) {
  CKeloStorage file = Parameters(Construct(kEndoStore, kClsidFile), kClassFileParameters);
  ASSERT_TRUE(file.IsValid());
  EXPECT_EQ(TextOf(file, kFileMask), "*.his");
  EXPECT_EQ(file.GetProperty(kFileExtras, sofNoCreate).GetValueULong() & 9u, 9u);
  EXPECT_EQ(file.GetProperty(kFileStrategy, sofNoCreate).GetValueULong() & 2u, 2u);
}

}  // namespace
