// An Ovo run as the devices engine runs it: two cycle files dropped into a
// real folder are read by the file transport (which puts its file line in
// front of each and ends it with 0x04) and reach the Ovo parser; each
// record file holds the cycle of its file as the parser's golden records
// have it.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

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

constexpr const char* kExl = "{B3B6FEF8-220D-4B49-9368-75358995388F}";
const std::string kParserTests = KELO_SOURCE_DIR "/parsers/euronda_ovo/tests/";

// The files of the parser's fixture: what stands between each file line
// (which the transport writes itself) and the 0x04 that ends it.
std::vector<std::string> FileContents(const std::string& fixture) {
  std::vector<std::string> contents;
  std::size_t at = 0;
  for (std::size_t end = fixture.find('\x04'); end != std::string::npos; end = fixture.find('\x04', at)) {
    const std::string file = fixture.substr(at, end - at);
    contents.push_back(file.substr(file.find('\n') + 1));
    at = end + 1;
  }
  return contents;
}

// The lines of a record dump that do not depend on when its samples came:
// the device id and cycle, the program, times and result, the samples and
// the texts.
std::vector<std::string> Stable(const std::string& dump) {
  static const std::regex kLine(
      "(property (9|10|12) vt 8 = [^\n]*|property 12 vt 19 = [^\n]*|property [45] vt 7 = [^\n]*|"
      "stream \"Sensor0[1-7]\" [^\n]*|stream \"StreamData\" [^\n]*)\n");
  std::vector<std::string> lines;
  for (std::sregex_iterator it(dump.begin(), dump.end(), kLine), end; it != end; ++it) lines.push_back(it->str());
  return lines;
}

class EurondaOvoRun : public EurondaFixture {};

TEST_F(EurondaOvoRun, TwoOvoFilesBecomeTheRecordsOfTheirCycles) {
  kelo::parsers::testing::CTestFolder folder("kelo-euronda-ovo-run");
  CKeloStorage device = Construct(kExl, kelo::devices::kClsidFile);
  // Without the marker file the transport takes each file away once read.
  Parameters(device, kelo::devices::kClassFileParameters).CreateProperty(7).SetValueULong(0, false, true);
  const std::vector<std::string> contents =
      FileContents(kelo::parsers::testing::ReadFixture(kParserTests + "fixtures/ovo_two_files.txt"));
  ASSERT_EQ(contents.size(), 2u);
  auto run = RunWithFiles(CLSID_ComDeviceEurondaGeneric, device, folder.Path(),
                          {{"0815_11.ovo", contents[0]}, {"0816.OVO", contents[1]}}, 2);
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  ASSERT_EQ(run.record_paths.size(), 2u);
  const std::string golden = kelo::parsers::testing::ReadFixture(kParserTests + "golden/ovo_two_files.dump");
  const std::size_t second = golden.find("----\n");
  ASSERT_NE(second, std::string::npos);
  const std::string golden_records[] = {golden.substr(0, second), golden.substr(second + 5)};
  for (std::size_t i = 0; i < run.record_paths.size(); ++i) {
    CKeloStoreRecord record(CKeloStorage::OpenFile(run.record_paths[i].c_str(), smfMultiReader));
    CManagedObjectPtr<CKeloStoreDevice> copy = record.GetDevice();
    ASSERT_TRUE(copy);
    // The device module adds its own (the sensors' descriptions): every
    // line the parser wrote must be there as the golden record has it.
    const std::string dump = kelo::parsers::testing::DumpStorage(copy->GetStorage());
    const std::vector<std::string> lines = Stable(golden_records[i]);
    EXPECT_GE(lines.size(), 13u) << i;
    for (const std::string& line : lines) EXPECT_NE(dump.find(line), std::string::npos) << "record " << i << ": " << line;
  }
}

}  // namespace
