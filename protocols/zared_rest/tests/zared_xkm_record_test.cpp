// A Zared XKM charge from the device's web interface to its record file:
// the XKM protocol of the HTTP protocol module polls a wsgiref peer on
// loopback that serves the blocks of the XKM parser's golden process; what
// the protocol delivered goes to the Zared XKM parser on the parser test
// host, delivery by delivery, which files the record: its dump is the
// parser's golden one, and the last process id stands in the protocol
// parameters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/contracts/parser_ids.h"
#include "platform/corelib/storage_client/wrapper_support.h"
#include "parsers/framework/testing/test_host.h"
#include "protocols/testing/http_device_test.h"
#include "protocols/zared_rest/tests/zared_record_host.h"
#include "record_format/connection.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

namespace kelo::zared::testing {

using kelo::protocols::CLSID_ComProtocolHttpZaredXkm;
using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using kelo::http::testing::DeviceTest;

const std::string kParserTests = KELO_SOURCE_DIR "/parsers/zared_xkm/tests/";
const std::string kBlocks = kParserTests + "fixtures/xkm_cycle.json";

void AddSensors(const CKeloStorage& device) {
  CKeloStorage sensors = device.CreateStorage(format::SectionName(format::Section::Sensors));
  sensors.SetClass(format::SectionClass(format::Section::Sensors));
  for (int n = 1; n <= 8; ++n) {
    const std::string name = "Sensor0" + std::to_string(n);
    CKeloStorage sensor = sensors.CreateStorage(name.c_str());
    sensor.SetClass(format::SectionClass(format::Section::Sensor));
    sensor.CreateProperty(format::sensor::kSampleSize.id).SetValueLong(4, false, true);
  }
}

class ZaredXkmRecord : public DeviceTest {
 protected:
  ZaredXkmRecord() : DeviceTest("protocols/http/testing") {}
};

TEST_F(ZaredXkmRecord, AServedChargeEndsInTheGoldenRecordFile) {
  ASSERT_EQ(std::system(("jq -e . '" + kBlocks + "' > /dev/null").c_str()), 0) << "the blocks are JSON";
  const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::string regsvr = (bin / "kelo_regsvr").string() + " '" + (bin / "parser_zared_xkm.so").string() + "' >/dev/null";
  ASSERT_EQ(std::system(regsvr.c_str()), 0);

  Start("zared_xkm_fixture_device.py", {kBlocks}, CLSID_ComProtocolHttpZaredXkm, {{8, "kelo"}, {5, "Secret-7"}, {7, "0"}});
  ASSERT_TRUE(RunUntil([&] { return Stream().find("\"KeloDataRecordTable\":") != std::string::npos; }))
      << ::testing::PrintToString(Requests());
  const std::vector<std::string> deliveries = Records();
  Stop();

  CZaredRecordHost side("kelo-zared-xkm-run");
  kelo::parsers::testing::CTestHost& host = side.Host();
  host.SetRecordPreparer(AddSensors);
  const CKeloStorage& parameters = side.Parameters();
  ASSERT_EQ(side.AttachParser(), S_OK);
  for (const std::string& delivery : deliveries) ASSERT_EQ(host.Feed(delivery), S_OK);
  ASSERT_EQ(host.RecordFiles().size(), 1u);
  EXPECT_EQ(kelo::parsers::testing::DumpStorage(host.Records().front()),
            kelo::parsers::testing::ReadFixture(kParserTests + "golden/xkm_cycle.dump"));
  const CComVariant last = parameters.GetProperty(40).GetValue();
  ASSERT_EQ(last.vt, VT_BSTR);
  EXPECT_STREQ(kelo::corelib::AnsiOf(last.bstrVal).GetString(), "5");
  host.ReleaseRecords();
  host.Detach();
  EXPECT_TRUE(std::filesystem::is_regular_file(host.RecordFiles().front()));
  EXPECT_GT(std::filesystem::file_size(host.RecordFiles().front()), 0u);
}

}  // namespace
}  // namespace kelo::zared::testing
