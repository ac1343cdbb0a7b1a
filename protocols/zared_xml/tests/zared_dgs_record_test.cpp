// A Zared DGS charge from the web service to its record file: the DGS
// protocol of the HTTP protocol module polls a python3 http.server peer on
// loopback that serves the SOAP answers of one charge; what the protocol
// delivered goes to the DGS parser on the parser test host, delivery by
// delivery, which files the record.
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

using kelo::parsers::CLSID_ComParserZaredDgsXml;
using kelo::parsers::IParser;
using kelo::protocols::CLSID_ComProtocolHttpZaredDgs;
using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using kelo::http::testing::DeviceTest;

// The fixture belongs to the parser's own tests, so a change to it there changes what the device
// serves here.
const std::string kAnswers = KELO_SOURCE_DIR "/parsers/zared_xml_dgs/tests/fixtures/dgs_charge.xmls";

// Gives the record being prepared its seven sensors, each with a sample size of 4 bytes. A stream
// of 8 bytes, as checked for Sensor02 below, therefore holds two samples.
void AddSensors(const CKeloStorage& device) {
  CKeloStorage sensors = device.CreateStorage(format::SectionName(format::Section::Sensors));
  sensors.SetClass(format::SectionClass(format::Section::Sensors));
  for (const char* name : {"Sensor01", "Sensor02", "Sensor03", "Sensor04", "Sensor05", "Sensor06", "Sensor07"}) {
    CKeloStorage sensor = sensors.CreateStorage(name);
    sensor.SetClass(format::SectionClass(format::Section::Sensor));
    sensor.CreateProperty(format::sensor::kSampleSize.id).SetValueLong(4, false, true);
  }
}

class ZaredDgsRecord : public DeviceTest {
 protected:
  ZaredDgsRecord() : DeviceTest("protocols/zared_xml/tests") {}
};

TEST_F(ZaredDgsRecord, AServedChargeEndsInARecordFile) {
  // The tool and the parser library are looked for beside the running test binary, so all three
  // must be built into one folder.
  const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::string regsvr =
      (bin / "kelo_regsvr").string() + " '" + (bin / "parser_zared_xml_dgs.so").string() + "' >/dev/null";
  // The parser has to be registered before CreateInstance can find it by its class id.
  ASSERT_EQ(std::system(regsvr.c_str()), 0);

  Start("zared_dgs_fixture_device.py", {kAnswers}, CLSID_ComProtocolHttpZaredDgs, {});
  ASSERT_TRUE(RunUntil([&] { return Stream().find("</process>") != std::string::npos; }))
      << ::testing::PrintToString(Requests());
  // The deliveries stay separate so that the parser is fed in the same pieces the protocol handed
  // out.
  const std::vector<std::string> deliveries = Records();
  Stop();

  // Declared before the host, the folder is destroyed after it.
  kelo::parsers::testing::CTestFolder folder("kelo-zared-dgs-run");
  kelo::parsers::testing::CTestHost host;
  host.SetRecordFolder(folder.Path().string());
  host.SetRecordPreparer(AddSensors);
  CComPtr<IParser> parser;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComParserZaredDgsXml, parser), S_OK);
  ASSERT_EQ(host.Attach(parser.Get()), S_OK);
  for (const std::string& delivery : deliveries) ASSERT_EQ(host.Feed(delivery), S_OK);
  // This must hold before front() is used on the records.
  ASSERT_EQ(host.RecordFiles().size(), 1u);
  const std::string dump = kelo::parsers::testing::DumpStorage(host.Records().front());
  EXPECT_NE(dump.find("property 9 vt 8 = Instrumente 134"), std::string::npos) << dump.substr(0, 1500);
  EXPECT_NE(dump.find("property 10 vt 8 = Charge freigegeben"), std::string::npos);
  EXPECT_NE(dump.find("property 4 vt 7 = 2/1/2024 10:15:30 AM"), std::string::npos) << "the start keeps its seconds";
  // The bytes are little-endian, with 0x3B printed as a semicolon: 0x00CD3B10 is 13450000, which
  // is 134.5 times 100000.
  EXPECT_NE(dump.find("stream \"Sensor02\" 8 bytes: \\x10;\\xCD\\x00"), std::string::npos) << "134,5: 13450000";
  // The dump above needs the record, so it is released only now, and the file is checked once the
  // host has let go of it.
  host.ReleaseRecords();
  host.Detach();
  EXPECT_TRUE(std::filesystem::is_regular_file(host.RecordFiles().front()));
  EXPECT_GT(std::filesystem::file_size(host.RecordFiles().front()), 0u);
}

}  // namespace
}  // namespace kelo::zared::testing
