// A Zared KS cycle from the device's web interface to its record file: the
// KS protocol of the HTTP protocol module polls a python3 http.server peer
// on loopback that serves the information, protocol and curve documents of
// one finished cycle; what the protocol delivered goes to the KS XML parser
// on the parser test host, delivery by delivery, which files the record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "protocols/testing/http_device_test.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

namespace kelo::zared::testing {

using kelo::parsers::CLSID_ComParserZaredKsXml;
using kelo::parsers::IParser;
using kelo::protocols::CLSID_ComProtocolHttpZaredKs;
using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using kelo::http::testing::DeviceTest;

const std::string kDocuments = KELO_SOURCE_DIR "/parsers/zared_xml_ks/tests/fixtures";

void AddSensors(const CKeloStorage& device) {
  CKeloStorage sensors = device.CreateStorage(format::SectionName(format::Section::Sensors));
  sensors.SetClass(format::SectionClass(format::Section::Sensors));
  for (const char* name : {"Sensor01", "Sensor02", "Sensor03", "Sensor04", "Sensor05", "Sensor06", "Sensor07"}) {
    CKeloStorage sensor = sensors.CreateStorage(name);
    sensor.SetClass(format::SectionClass(format::Section::Sensor));
    sensor.CreateProperty(format::sensor::kSampleSize.id).SetValueLong(4, false, true);
  }
}

class ZaredKsRecord : public DeviceTest {
 protected:
  ZaredKsRecord() : DeviceTest("protocols/http/testing") {}
};

TEST_F(ZaredKsRecord, AServedCycleEndsInARecordFile) {
  const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::string regsvr = (bin / "kelo_regsvr").string() + " '" + (bin / "parser_zared_xml_ks.so").string() + "' >/dev/null";
  ASSERT_EQ(std::system(regsvr.c_str()), 0);

  Start("zared_ks_fixture_device.py", {kDocuments}, CLSID_ComProtocolHttpZaredKs, {{7, "0"}});
  ASSERT_TRUE(RunUntil([&] { return Stream().find("<record_count_offset>100<") != std::string::npos; }))
      << ::testing::PrintToString(Requests());
  ASSERT_TRUE(RunUntil([&] { return Stream().find("</process_data_graphic>", Stream().find("<record_count_offset>100<")) != std::string::npos; }));
  const std::vector<std::string> deliveries = Records();
  Stop();

  kelo::parsers::testing::CTestFolder folder("kelo-zared-ks-run");
  kelo::parsers::testing::CTestHost host;
  host.SetRecordFolder(folder.Path().string());
  host.SetRecordPreparer(AddSensors);
  CComPtr<IParser> parser;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComParserZaredKsXml, parser), S_OK);
  ASSERT_EQ(host.Attach(parser.Get()), S_OK);
  for (const std::string& delivery : deliveries) ASSERT_EQ(host.Feed(delivery), S_OK);
  ASSERT_EQ(host.RecordFiles().size(), 1u);
  const std::string dump = kelo::parsers::testing::DumpStorage(host.Records().front());
  EXPECT_NE(dump.find("property 9 vt 8 = Vario TD"), std::string::npos) << dump.substr(0, 1500);
  EXPECT_NE(dump.find("stream \"Sensor01\" 800 "), std::string::npos) << "200 samples";
  host.ReleaseRecords();
  host.Detach();
  EXPECT_TRUE(std::filesystem::is_regular_file(host.RecordFiles().front()));
  EXPECT_GT(std::filesystem::file_size(host.RecordFiles().front()), 0u);
}

}  // namespace
}  // namespace kelo::zared::testing
