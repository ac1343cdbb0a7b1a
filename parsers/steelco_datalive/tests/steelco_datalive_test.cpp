// The DataLive parser on the test host: the golden record of a report
// however it is cut, the values it must give, the result codes, the sample
// bound and order, and the reports that must leave no record.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/steelco_datalive/content_codes.h"
#include "parsers/steelco_datalive/steelco_data_header.h"
#include "parsers/steelco_datalive/steelco_datalive_family.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

namespace kelo::parsers::steelco_datalive {

using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using kelo::parsers::stream::testing::CParserOnHost;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/steelco_datalive/tests/";

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<DataLiveFamily>>(); }

void AddSensor(const CKeloStorage& sensors, const ContentCode& row) {
  CKeloStorage sensor = sensors.CreateStorage(row.name);
  sensor.SetClass(format::SectionClass(format::Section::Sensor));
  sensor.CreateProperty(format::sensor::kSampleSize.id).SetValueLong(4, false, true);
  sensor.CreateProperty(7).SetValueString(row.identifier, false, true);
}

CKeloStorage SensorsOf(const CKeloStorage& device) {
  CKeloStorage sensors = device.CreateStorage(format::SectionName(format::Section::Sensors));
  sensors.SetClass(format::SectionClass(format::Section::Sensors));
  return sensors;
}

// The device module gives the record the 44 sensors a report may carry.
void AddSensors(const CKeloStorage& device) {
  const CKeloStorage sensors = SensorsOf(device);
  for (const ContentCode& row : kContentCodes) AddSensor(sensors, row);
}

// The golden record's curves and two it does not carry, which its
// DeleteSensor list removes (the many replays of the golden case are
// quicker with five sensors than with 44).
void AddSomeSensors(const CKeloStorage& device) {
  const CKeloStorage sensors = SensorsOf(device);
  for (int code : {1, 2, 30, 200, 209}) AddSensor(sensors, *FindContentCode(code));
}

std::string Fixture(const char* name) { return ReadFixture(kFolder + "fixtures/" + name); }

bool Holds(const std::string& dump, const std::string& line) {
  return dump.find(kelo::parsers::testing::DumpedText(line)) != std::string::npos;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A report with one track, "T1" of content code 1, and these S elements.
std::string OneTrackReport(const std::string& samples) {
  return "<?xml version=\"1.0\"?><Logger_Report><Samples_Data><Tracks><Track ID=\"T1\">"
         "<Content_Code>1</Content_Code></Track></Tracks><Samples>" +
         samples + "</Samples></Samples_Data></Logger_Report>";
}

// Feeds the input whole; answers what the parser logged.
std::string FeedLogged(CParserOnHost& device, const std::string& input) {
  ::testing::internal::CaptureStderr();
  device.Feed(input);
  return ::testing::internal::GetCapturedStderr();
}

TEST(SteelcoDataLive, TheReportGivesTheGoldenRecordHoweverItIsCut) {
  EXPECT_EQ(std::system(("xmllint --noout '" + kFolder + "fixtures/datalive_report.xml'").c_str()), 0);
  std::string difference;
  const auto result =
      kelo::parsers::testing::ReplayAllWays(Make, Fixture("datalive_report.xml"), &difference, 0, AddSomeSensors);
  ASSERT_TRUE(difference.empty()) << difference;
  ASSERT_EQ(result.records.size(), 1u);
  const std::string golden = kFolder + "golden/datalive_report.dump";
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << result.records[0];
  EXPECT_EQ(result.records[0], ReadFixture(golden));
}

TEST(SteelcoDataLive, TheReportCarriesItsValuesSamplesStagesAndTables) {
  CParserOnHost device(Make(), AddSensors);
  device.Feed(Fixture("datalive_report.xml"));
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "Instruments 93");
  EXPECT_EQ(device.Text(format::process_data::kResult), "Cycle OK");
  EXPECT_EQ(device.Text(format::information::kDeviceId, format::Section::Information), "SC-4711");
  // In time order (9:59:58, 10:00:00, 10:00:02), not in the order of the
  // texts, where "10:..." comes before "9:...".
  EXPECT_EQ(device.Samples("Sensor001"), (std::vector<LONG>{1100, 1250, 123450})) << "\"12,5\" is 12.5";
  EXPECT_EQ(device.Samples("Sensor030"), (std::vector<LONG>{101300, 101325, 102000}));
  // The 4D curve has a value at its one time only.
  constexpr LONG kNoValue = std::numeric_limits<LONG>::min();
  EXPECT_EQ(device.Samples("Sensor200"), (std::vector<LONG>{kNoValue, kNoValue, 9750}));
  // The DeleteSensor list leaves the three curves the tracks name.
  const CKeloStorage sensors = device.Section(format::Section::Sensors);
  EXPECT_FALSE(sensors.GetStorage("Sensor002").IsValid()) << "a track without ID names no curve";
  EXPECT_FALSE(sensors.GetStorage("Sensor031").IsValid()) << "a track's second code is ignored";
  EXPECT_FALSE(sensors.GetStorage("Sensor209").IsValid());
  EXPECT_TRUE(sensors.GetStorage("Sensor200").IsValid());
  const std::string dump = device.Dump();
  for (const char* line : {
           "Application      DataLive V3.2\nLicence          Clinique du Lac",
           "\nNom                         DS 610",
           "Temp\xe9rature de d\xe9sinfection 93.0 \xb0" "C",
           "Code de r\xe9sultat            0",
           "A0 (Enregistrement)         3012",
           "\n\xc9v\xe9nements -----------------------------\n\n",
           "29.12.2026 9:59:58  91 Prewash\n\n",
           "29.12.2026 10:00:02 12 Prewash --> Washing\n                       Temperature         55 \xb0" "C",
           "\nConsommations --------------------------\n\nCold water\nDetergent\n",
           "           Code produit (demand\xe9) D-10",
           "\nWashing\n",
           "        Cold water\n",
           "        Produits chimiques C9\n",
           "                              Quantit\xe9 (dos\xe9" "e)             12.1 l",
      }) {
    EXPECT_TRUE(Holds(dump, line)) << line;
  }
  // The stage changes of the events: code 91 at 9:59:58 (sample 0) and
  // "Prewash --> Washing" at 10:00:02 (sample 2); the door event at 10:00:00
  // is no stage change. The record then ends completed at its last sample.
  const std::string stages = dump.substr(dump.find("storage \"Stages\""));
  EXPECT_NE(stages.find("property 4 vt 19 = 3\n"), std::string::npos) << stages.substr(0, 600);
  EXPECT_NE(stages.find("\"Stage00000000\" class {E66B7DB1-E1E8-4B8D-A389-EE1989BDA8D1}\n        property 4 vt 19 = 4\n"
                        "        property 5 vt 19 = 0\n"),
            std::string::npos);
  EXPECT_NE(stages.find("\"Stage00000001\" class {E66B7DB1-E1E8-4B8D-A389-EE1989BDA8D1}\n        property 4 vt 19 = 5\n"
                        "        property 5 vt 19 = 2\n"),
            std::string::npos);
  EXPECT_FALSE(Holds(dump, "Sous-type")) << "an empty value adds no row";
  EXPECT_FALSE(Holds(dump, "Panier")) << "a blank value adds no row";
}

TEST(SteelcoDataLive, OnlyResultCodeZeroIsSuccess) {
  struct Case {
    const char* code;
    bool success;
  } cases[] = {
      {"0", true},    {"00", true},   {" 0 ", true},  {"1", false},  {"abc", false},
      {"0abc", false}, {"-0", false}, {"", false},   {"  ", false}, {"12", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSuccessCode(c.code), c.success) << '"' << c.code << '"';

  // Through the record: the unreadable code fails the cycle and is shown.
  CParserOnHost device(Make(), AddSensors);
  device.Feed(Replaced(Fixture("datalive_report.xml"), "<Code>0</Code>", "<Code>abc</Code>"));
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Stage(), 2u) << "not succeeded";
  EXPECT_TRUE(Holds(device.Dump(), "Code de r\xe9sultat            abc"));
  CParserOnHost good(Make(), AddSensors);
  good.Feed(Fixture("datalive_report.xml"));
  EXPECT_EQ(good.Stage(), 1u) << "succeeded";
}

// A report reaches the record whole or not at all: cut off, broken or
// interrupted, it is dropped with a log line, and the next one is recorded.
TEST(SteelcoDataLive, ReportsThatNeverCloseLeaveNoRecordButALogLine) {
  const std::string report = Fixture("datalive_report.xml");
  const std::string cut = report.substr(0, report.find("<Events_Data>"));
  const std::string head = "<?xml version=\"1.0\"?><KeloFile>C:\\export\\cycle.xml</KeloFile>";
  struct Case {
    const char* name;
    std::string input;
    std::size_t records;
    const char* log;
    bool byte_by_byte = false;
  } cases[] = {
      {"whole, behind the file head", head + report, 1, nullptr},
      {"root with a namespace prefix",
       Replaced(Replaced(report, "<Logger_Report>", "<dl:Logger_Report xmlns:dl=\"urn:x\">"), "</Logger_Report>",
                "</dl:Logger_Report>"),
       1, nullptr},
      {"cut off, then the next document", cut + report, 1, "its document ended before it"},
      {"cut off at the end", cut, 0, nullptr},
      {"a root inside the report", Replaced(report, "<Events_Data>", "<Logger_Report>"), 0, "dropped unrecorded"},
      {"broken XML", Replaced(report, "<Code>7</Code>", "<Code>7</Cod e>"), 0, "its XML is broken"},
      {"broken XML byte by byte", Replaced(report, "<Code>7</Code>", "<Code>7</Cod e>"), 0, "its XML is broken", true},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    CParserOnHost device(Make(), AddSensors);
    if (c.byte_by_byte) {
      for (char byte : c.input) device.Feed(std::string(1, byte));
    } else {
      device.Feed(c.input);
    }
    device.Wait(120000);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(device.Records(), c.records) << c.name;
    if (c.log != nullptr) {
      EXPECT_NE(log.find(c.log), std::string::npos) << c.name << ": " << log;
    }
    if (c.records == 0) continue;
    EXPECT_EQ(device.Samples("Sensor001").size(), 3u) << c.name;
    EXPECT_EQ(device.Text(format::process_data::kProgramName), "Instruments 93") << c.name;
  }
}

TEST(SteelcoDataLive, SamplesAreBoundedPerReport) {
  std::string samples;
  const std::size_t count = CSteelcoDataSamples::kMaxSamples + 5;
  for (std::size_t i = 0; i < count; ++i) {
    // One a second from midnight, minutes and seconds within the day.
    const std::size_t second = i % 60, minute = (i / 60) % 60, hour = i / 3600;
    char line[96];
    std::snprintf(line, sizeof(line), "<S TS=\"29.12.2026 %zu:%02zu:%02zu\" T1=\"%zu\"/>", hour, minute, second, i);
    samples += line;
  }
  CParserOnHost device(Make(), AddSensors);
  const std::string log = FeedLogged(device, OneTrackReport(samples));
  ASSERT_EQ(device.Records(), 1u);
  const std::vector<LONG> values = device.Samples("Sensor001");
  ASSERT_EQ(values.size(), CSteelcoDataSamples::kMaxSamples);
  EXPECT_EQ(values.front(), 0);
  EXPECT_EQ(values.back(), static_cast<LONG>((CSteelcoDataSamples::kMaxSamples - 1) * 100));
  EXPECT_NE(log.find("sample times in one report"), std::string::npos) << log;
}

// A sample time that cannot be read keeps its values; it follows the
// samples whose times were read, and the report's log says so.
TEST(SteelcoDataLive, SamplesWithUnreadableTimesComeLast) {
  CParserOnHost device(Make(), AddSensors);
  const std::string log = FeedLogged(device, OneTrackReport("<S TS=\"a while ago\" T1=\"3\"/>"
                                                            "<S TS=\"29.12.2026 10:00:01\" T1=\"2\"/>"
                                                            "<S TS=\"29.12.2026 10:00:00\" T1=\"1\"/>"));
  ASSERT_EQ(device.Records(), 1u);
  const std::vector<LONG> values = device.Samples("Sensor001");
  ASSERT_GE(values.size(), 2u);
  EXPECT_EQ(values[0], 100);
  EXPECT_EQ(values[1], 200);
  EXPECT_NE(log.find("1 sample times cannot be read as dates"), std::string::npos) << log;
}

TEST(SteelcoDataLive, TheKnownCodesAreTheSensorsTheConfigurationRegisters) {
  ASSERT_EQ(std::size(kContentCodes), 44u);
  EXPECT_STREQ(FindContentCode(209)->identifier, "{E326E0D1-DFDE-49C7-AA87-A18920A7BC14}");
  EXPECT_STREQ(FindContentCode(1)->name, "Sensor001");
  EXPECT_EQ(FindContentCode(14), nullptr);
  const std::string unused = UnusedSensors(std::set<int>{1, 30});
  EXPECT_EQ(unused.size(), 42 * 38 + 41) << "42 identifiers and their separators";
  EXPECT_EQ(unused.substr(0, 39), "{E326E002-DFDE-49C7-AA87-A18920A7BC14}:");
  EXPECT_EQ(unused.find("{E326E01E-"), std::string::npos) << "code 30 is used";
}

}  // namespace
}  // namespace kelo::parsers::steelco_datalive
