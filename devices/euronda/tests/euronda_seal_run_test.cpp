// A Euromatic run as the devices engine runs it: its file dropped into a
// real folder is read by the file transport (which ends it with 0x04) and
// its lines reach the sealer parser; the batches' record files hold the
// parser's own tables.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/contracts/device_ids.h"
#include "devices/euronda/com_device_euronda_generic.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_kit/testing/module_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

using kelo::devices::euronda::CComDeviceEurondaGeneric;

namespace {

using kelo::devices::kit::testing::RunWithFiles;
using EurondaFixture = kelo::devices::kit::testing::ModuleFixture<CComDeviceEurondaGeneric>;
using kelo::devices::CLSID_ComDeviceEurondaGeneric;
using kelo::storage::smfMultiReader;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

constexpr const char* kEuromatic = "{CA5943B3-9CC6-4708-9D0F-2D753415FEC8}";
const std::string kParserTests = KELO_SOURCE_DIR "/parsers/euronda_seal/tests/";

// The dump's line of a record's table of sealings.
std::string TableOf(const std::string& dump) {
  std::smatch match;
  if (!std::regex_search(dump, match, std::regex("stream \"StreamData\" [^\n]*\n"))) return {};
  return match.str();
}

class EurondaSealRun : public EurondaFixture {};

TEST_F(EurondaSealRun, AEuromaticFileBecomesItsBatchRecords) {
  kelo::parsers::testing::CTestFolder folder("kelo-euronda-seal-run");
  CKeloStorage device = Construct(kEuromatic, kelo::devices::kClsidFile);
  // Without the marker file the transport takes the file away once read.
  Parameters(device, kelo::devices::kClassFileParameters).CreateProperty(7).SetValueULong(0, false, true);
  const std::string lines = kelo::parsers::testing::ReadFixture(kParserTests + "fixtures/euromatic_batches.txt");
  ASSERT_FALSE(lines.empty());
  auto run = RunWithFiles(CLSID_ComDeviceEurondaGeneric, device, folder.Path(), {{"SEAL0001.TXT", lines}}, 2);
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  ASSERT_GE(run.record_paths.size(), 1u);
  // The first batch, ended by the user who sealed next: its table is the
  // parser's golden one.
  const std::string golden = kelo::parsers::testing::ReadFixture(kParserTests + "golden/euromatic_batches.dump");
  CKeloStoreRecord record(CKeloStorage::OpenFile(run.record_paths[0].c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = record.GetDevice();
  ASSERT_TRUE(copy);
  const std::string table = TableOf(kelo::parsers::testing::DumpStorage(copy->GetStorage()));
  ASSERT_FALSE(table.empty());
  EXPECT_EQ(table, TableOf(golden));
}

}  // namespace
