// A Dürr HC50 cycle from the device's web interface to its record file: the
// HC50 protocol of the HTTP protocol module polls a python3 http.server
// peer on loopback through the socket transport; what the protocol
// delivered goes to the HC50 parser on the parser test host, delivery by
// delivery, which files the record. The peer's first status is broken
// JSON: it is logged and starts nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "protocols/testing/http_device_test.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

namespace kelo::duerr::testing {

using kelo::parsers::CLSID_ComParserDuerrHc50;
using kelo::parsers::IParser;
using kelo::protocols::CLSID_ComProtocolHttpDuerrHc50;
using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using kelo::http::testing::DeviceTest;

const std::string kReportPdf = KELO_SOURCE_DIR "/parsers/duerr_generic/tests/fixtures/hc50_report.pdf";

void AddSensors(const CKeloStorage& device) {
  CKeloStorage sensors = device.CreateStorage(format::SectionName(format::Section::Sensors));
  sensors.SetClass(format::SectionClass(format::Section::Sensors));
  // Temperature and pressure, as the device module names them.
  const std::pair<const char*, const char*> rows[] = {{"Sensor01", "{14581A10-4499-4A67-B596-0C1F650E0BF3}"},
                                                      {"Sensor02", "{14581A11-4499-4A67-B596-0C1F650E0BF3}"}};
  for (const auto& row : rows) {
    CKeloStorage sensor = sensors.CreateStorage(row.first);
    sensor.SetClass(format::SectionClass(format::Section::Sensor));
    sensor.CreateProperty(format::sensor::kSampleSize.id).SetValueLong(4, false, true);
    sensor.CreateProperty(7).SetValueString(row.second, false, true);
  }
}

class Hc50Record : public DeviceTest {
 protected:
  Hc50Record() : DeviceTest("protocols/duerr_hc50/tests") {}
};

TEST_F(Hc50Record, AServedCycleEndsInARecordFile) {
  const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::string regsvr =
      (bin / "kelo_regsvr").string() + " '" + (bin / "parser_duerr_generic.so").string() + "' >/dev/null";
  ASSERT_EQ(std::system(regsvr.c_str()), 0);

  Start("hc50_cycle_device.py", {kReportPdf}, CLSID_ComProtocolHttpDuerrHc50, {});
  // The PDF's block is handed on once its answer is whole.
  ASSERT_TRUE(RunUntil([&] { return Stream().find("KeloDataReportPdf") != std::string::npos; }))
      << ::testing::PrintToString(Requests());
  const std::vector<std::string> deliveries = Records();
  Stop();

  kelo::parsers::testing::CTestFolder folder("kelo-duerr-hc50-run");
  kelo::parsers::testing::CTestHost host;
  host.SetRecordFolder(folder.Path().string());
  host.SetRecordPreparer(AddSensors);
  CComPtr<IParser> parser;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComParserDuerrHc50, parser), S_OK);
  ASSERT_EQ(host.Attach(parser.Get()), S_OK);
  ::testing::internal::CaptureStderr();
  for (const std::string& delivery : deliveries) ASSERT_EQ(host.Feed(delivery), S_OK);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("dropped"), std::string::npos) << "the broken status: " << log;
  ASSERT_EQ(host.RecordFiles().size(), 1u);
  const std::string dump = kelo::parsers::testing::DumpStorage(host.Records().front());
  for (const char* line : {"property 12 vt 19 = 17\n", "property 10 vt 8 = HC50-0042\n", "property 10 vt 8 = OK\n",
                           "property 7 vt 19 = 1\n", "stream \"Sensor01\" 8 bytes: \\xD9\\x03\\x00\\x00>\\x05\\x00\\x00\n"}) {
    EXPECT_NE(dump.find(line), std::string::npos) << line << dump.substr(0, 2000);
  }
  EXPECT_NE(dump.find(kelo::parsers::testing::DumpedText("Charge 17\n\nErgebnis: OK")), std::string::npos)
      << "the report's text lines";
  host.ReleaseRecords();
  host.Detach();
  EXPECT_TRUE(std::filesystem::is_regular_file(host.RecordFiles().front()));
  EXPECT_GT(std::filesystem::file_size(host.RecordFiles().front()), 0u);
  EXPECT_EQ(host.RecordFiles().front().rfind(folder.Path().string(), 0), 0u) << "inside the test's folder";
}

}  // namespace
}  // namespace kelo::duerr::testing
