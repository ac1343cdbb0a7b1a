// The W&H Lisa/Lara report parser on the test host: the golden cycle of a
// report however it is cut, the values it must give, the table layout of
// the formatter and the comments that must not pass for values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/framework/token_value.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/golden_stream.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "parsers/wnh_lila/comment_scanner.h"
#include "parsers/wnh_lila/wnh_lila_family.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

namespace kelo::parsers::wnh_lila {

using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using kelo::parsers::stream::testing::CParserOnHost;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/wnh_lila/tests/";

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<WnHLiLaFamily>>(); }

const kelo::parsers::testing::RecordPreparer AddSensors = regex::testing::SensorsPreparer(kSensors);

std::string Report() { return ReadFixture(kFolder + "fixtures/lila_cycle.html"); }

bool Holds(const std::string& dump, const std::string& line) {
  return dump.find(kelo::parsers::testing::DumpedText(line)) != std::string::npos;
}

TEST(WnHLiLa, TheReportGivesTheGoldenRecordHoweverItIsCut) {
  EXPECT_EQ(std::system(("xmllint --html --noout '" + kFolder + "fixtures/lila_cycle.html'").c_str()), 0);
  const std::vector<std::string> records =
      stream::testing::ExpectGoldenHoweverCut(Make, Report(), kFolder + "golden/lila_cycle.dump", AddSensors);
  EXPECT_EQ(records.size(), 1u);
}

TEST(WnHLiLa, TheReportCarriesItsHeaderPhasesAndLines) {
  CParserOnHost device(Make(), AddSensors);
  device.Feed(Report());
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Text(format::information::kDeviceId, format::Section::Information), "26");
  const CKeloStorage information = device.Section(format::Section::Information);
  EXPECT_EQ(format::Read(information, format::information::kCycleCounter), 256u);
  // The value keeps its "<" and ">": the comment is read as pairs, never
  // spliced into markup, and the comment that tries to add an element of
  // its own is ignored whole.
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "B-Universal <134>");
  EXPECT_EQ(device.Text(format::process_data::kResult), "Cycle completed");
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{2250, 13450, 13460}));
  EXPECT_EQ(device.Samples("Sensor02"), (std::vector<LONG>{10000, 30000, 30370}));
  const std::string dump = device.Dump();
  for (const char* line : {
           "                   Lisa 500 cycle report",
           "Program                       B 134",
           "Temp           Press          Phase",
           "Hold time                     4 min &amp; 0 s",
           "------------------------------------------------------------",
           "Result                   OK",
       }) {
    EXPECT_TRUE(Holds(dump, line)) << line;
  }
  EXPECT_EQ(dump.find("Text outside"), std::string::npos);
  EXPECT_EQ(dump.find("Injected"), std::string::npos);
}

TEST(WnHLiLa, EachReportIsACycleWithItsOwnFirstStartTime) {
  CParserOnHost device(Make(), AddSensors);
  std::string second = Report();
  second.replace(second.find("CycleCounter=\"100\""), 18, "CycleCounter=\"101\"");
  second.replace(second.find("14/03/2024 10:22:05"), 19, "16/03/2024 09:00:00");
  device.Feed(Report() + second);
  ASSERT_EQ(device.Records(), 2u);
  const CKeloStorage information = device.Section(format::Section::Information);
  EXPECT_EQ(format::Read(information, format::information::kCycleCounter), 257u);
  const std::string first = kelo::parsers::testing::DumpStorage(device.Host().Records().front());
  const std::string last = kelo::parsers::testing::DumpStorage(device.Host().Records().back());
  EXPECT_NE(first.find("property 4 vt 7 = 3/14/2024 10:22:05 AM"), std::string::npos);
  EXPECT_NE(last.find("property 4 vt 7 = 3/16/2024 9:00:00 AM"), std::string::npos) << last.substr(0, 1500);
}

// A report cut off before its end-of-data comment, then the next report:
// the broken one gives no record and a log line, the next its own record.
// An elapsed time past an int was cut to its low bits (100 s for
// 4294967396); past what the time line holds it now places no sample.
TEST(WnHLiLa, AnElapsedTimeTheTimeLineCannotHoldPlacesNoSample) {
  std::string report = Report();
  report.replace(report.find("ElapsedTime=\"95\""), 16, "ElapsedTime=\"4294967396\"");
  CParserOnHost device(Make(), AddSensors);
  device.Feed(report);
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{2250, 13460}));
  EXPECT_EQ(device.SampleSeconds(), (std::vector<ULONG>{0, 275}));
}

TEST(WnHLiLa, ABrokenReportGivesNoHalfRecordAndTheNextIsRead) {
  const std::string report = Report();
  std::string next = report;
  next.replace(next.find("CycleCounter=\"100\""), 18, "CycleCounter=\"101\"");
  ::testing::internal::CaptureStderr();
  CParserOnHost device(Make(), AddSensors);
  device.Feed(report.substr(0, report.find("<table>")));
  device.Feed(next);
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(format::Read(device.Section(format::Section::Information), format::information::kCycleCounter), 257u);
  EXPECT_EQ(device.Samples("Sensor01").size(), 3u);
  EXPECT_NE(log.find("an unfinished report gives no record"), std::string::npos) << log;
}

// The report's times are read in the British layout; the table pins what
// the conversion with that locale takes and what it refuses.
TEST(WnHLiLa, TimesReadInTheBritishLayout) {
  struct Case {
    const char* text;
    bool read;
  } cases[] = {
      {"14/03/2024 10:22:05", true},
      {"14/03/2024", true},
      {"31/12/2023 23:59:59", true},
      {"32/03/2024 10:22:05", false},
      {"14/13/2024 10:22:05", false},
      {"yesterday", false},
  };
  for (const auto& c : cases) {
    const CTokenValueDate value(c.text, 2057, tvkDateTimeStart);
    EXPECT_EQ(value.GetValue().vt == VT_DATE, c.read) << c.text;
  }
}

TEST(WnHLiLa, OnlyCommentsOfQuotedPairsAreValues) {
  struct Case {
    const char* comment;
    bool pairs;
    const char* name;
    const char* value;
  } cases[] = {
      {" DeviceSN=\"1A\" CycleName=\"B 134\" ", true, "CycleName", "B 134"},
      {"CycleName=\"a < b > c /> d\"", true, "CycleName", "a < b > c /> d"},
      {"CycleName=\"x &amp; y\"", true, "CycleName", "x &amp; y"},
      {"", true, "", ""},
      {"  ", true, "", ""},
      {" Cycle header ", false, "", ""},
      {"DeviceSN=1A", false, "", ""},
      {"CycleName=\"x\"/><comment DeviceSN=\"FF\"", false, "", ""},
      {"DeviceSN=\"1\"DeviceSN=\"2\"", false, "", ""},
      {"DeviceSN=\"1\" DeviceSN=\"2\"", false, "", ""},
      {"CycleName=\"open", false, "", ""},
  };
  CCommentScanner scanner;
  for (const auto& c : cases) {
    EXPECT_EQ(scanner.Scan(c.comment), c.pairs) << c.comment;
    if (!c.pairs) {
      EXPECT_TRUE(scanner.GetAttributes().empty()) << c.comment;
    } else if (*c.name != '\0') {
      EXPECT_EQ(scanner.Get(c.name), c.value) << c.comment;
    }
  }
  EXPECT_FALSE(scanner.Scan("devicesn=\"1A\"") && scanner.Has("DeviceSN")) << "names keep their case";
}

}  // namespace
}  // namespace kelo::parsers::wnh_lila
