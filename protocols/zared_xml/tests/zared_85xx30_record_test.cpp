// A Zared 85xx30 cycle from the device's web interface to its record file:
// the 85xx30 protocol of the HTTP protocol module polls a wsgiref peer on
// loopback that serves the reply bodies of the 85xx30 parser's golden
// cycle (its list as plain text, which reaches the parser in base64); what
// the protocol delivered goes to the Zared parser on the parser test host,
// delivery by delivery, which files the record: its dump is the parser's
// golden one, and the cycle stands as the last one in the protocol
// parameters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/contracts/parser_ids.h"
#include "platform/corelib/storage_client/wrapper_support.h"
#include "parsers/framework/testing/test_host.h"
#include "protocols/testing/http_device_test.h"
#include "record_format/connection.h"
#include "record_format/device_information.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

namespace kelo::zared::testing {

using kelo::parsers::CLSID_ComParserZaredXkm;
using kelo::parsers::IParser;
using kelo::protocols::CLSID_ComProtocolHttpZared85xx30;
using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using kelo::http::testing::DeviceTest;

const std::string kParserTests = KELO_SOURCE_DIR "/parsers/zared_xkm/tests/";
const std::string kReplies = kParserTests + "fixtures/cycle_85xx30.xmls";
constexpr LONG k85xx30 = 4;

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

class Zared85xx30Record : public DeviceTest {
 protected:
  Zared85xx30Record() : DeviceTest("protocols/http/testing") {}
};

TEST_F(Zared85xx30Record, AServedCycleEndsInTheGoldenRecordFile) {
  const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::string regsvr = (bin / "kelo_regsvr").string() + " '" + (bin / "parser_zared_xkm.so").string() + "' >/dev/null";
  ASSERT_EQ(std::system(regsvr.c_str()), 0);

  Start("zared_85xx30_fixture_device.py", {kReplies}, CLSID_ComProtocolHttpZared85xx30, {{40, "40"}});
  // The second curve page completes the cycle.
  auto whole = [&] {
    const std::string all = Stream();
    const std::size_t page = all.find("<record_count_offset>3<");
    return page != std::string::npos && all.find("</KeloDataGraphicContent>", page) != std::string::npos;
  };
  ASSERT_TRUE(RunUntil(whole)) << ::testing::PrintToString(Requests());
  const std::vector<std::string> deliveries = Records();
  Stop();
  std::string stream;
  for (const std::string& delivery : deliveries) stream += delivery;
  EXPECT_NE(stream.find("<KeloDataSpuprosContent>\n<base64>"), std::string::npos) << "the list went as base64";

  kelo::parsers::testing::CTestFolder folder("kelo-zared-85xx30-run");
  kelo::parsers::testing::CTestHost host;
  host.SetRecordFolder(folder.Path().string());
  host.SetRecordPreparer(AddSensors);
  host.Information().CreateProperty(format::information::kModelVariant.id).SetValueLong(k85xx30, false, true);
  CKeloStorage connection = host.Device().CreateStorage(format::connection::kName);
  connection.SetClass(format::connection::kClass);
  CKeloStorage parameters = connection.CreateStorage("Protocol-Parameter");
  parameters.SetClass(format::connection::kProtocolParametersClass);
  CComPtr<IParser> parser;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComParserZaredXkm, parser), S_OK);
  ASSERT_EQ(host.Attach(parser.Get()), S_OK);
  for (const std::string& delivery : deliveries) ASSERT_EQ(host.Feed(delivery), S_OK);
  ASSERT_EQ(host.RecordFiles().size(), 1u);
  EXPECT_EQ(kelo::parsers::testing::DumpStorage(host.Records().front()) + "\n----- next record -----\n",
            kelo::parsers::testing::ReadFixture(kParserTests + "golden/cycle_85xx30.dump"));
  const CComVariant last = parameters.GetProperty(40).GetValue();
  ASSERT_EQ(last.vt, VT_BSTR);
  EXPECT_STREQ(kelo::corelib::AnsiOf(last.bstrVal).GetString(), "41");
  host.ReleaseRecords();
  host.Detach();
  EXPECT_TRUE(std::filesystem::is_regular_file(host.RecordFiles().front()));
  EXPECT_GT(std::filesystem::file_size(host.RecordFiles().front()), 0u);
}

}  // namespace
}  // namespace kelo::zared::testing
