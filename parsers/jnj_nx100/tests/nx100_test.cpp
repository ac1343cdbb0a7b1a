// The NX100 report: its lines one at a time against the tokens they give,
// the layout of echoed lines, and a UTF-16 report against its golden
// record however it is cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/atl/coledatetime.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/jnj_nx100/jnj_nx100_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/jnj_nx100/nx100_expressions.h"
#include "parsers/jnj_nx100/token_assembly_nx100.h"
#include "parsers/regex_module/testing/expression_table_check.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"

using kelo::parsers::nx100::CTokenAssemblyJnjNx100;

namespace kelo::parsers::nx100 {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::Feed;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::regex::testing::Tokens;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/jnj_nx100/tests/";
// The UTF-8 form of the mark: the line tests feed the assembly directly, behind the point where
// the filters have converted UTF-16.
const std::string kBom = "\xEF\xBB\xBF";

// The whole-report tests run the parser built from Nx100Family, not CComParserJnjNx100. Settings
// changed in config_nx100.cpp alone therefore do not show up here; the family holds its own table.
auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<Nx100Family>>;

TEST(JnjNx100Test, EveryHeaderPatternCompiles) {
  EXPECT_EQ(kelo::parsers::regex::testing::RowsThatDoNotCompile(HeaderExpressions()), std::vector<std::string>{});
  // The assembly's constructor ignores what Add returns, so a pattern that is refused would only
  // go missing. Comparing the counts makes such a loss visible.
  CManagedObjectPtr<CTokenAssemblyJnjNx100> assembly(new CTokenAssemblyJnjNx100);
  EXPECT_EQ(assembly->GetHeaders().GetCount(), HeaderExpressions().size());
}

TEST(JnjNx100Test, TheLinesOfAReport) {
  // Set up before now is read: the expected start times are compared with now to the second, and
  // the assembly asks for the current time again at every byte-order mark.
  kelo::parsers::testing::CTestClock clock;
  std::string now = COleDateTime::GetCurrentTime().Format("%d.%m.%Y %H:%M:%S").GetString();
  // Covers the number forms: "2,5" with a decimal comma becomes 250 at factor 100, and "0.5" with
  // offset 1 and factor 1000 becomes (0.5 + 1) x 1000 = 1500. The "x" in column 11 is no number,
  // so Sensor10 is missing from the expected token while Sensor11 after it still gets 900.
  std::string sample = "10\tVak\t1\t2,5\t3\t4\t5\t6\t7\t0.5\t0.5\tx\t9";
  CManagedObjectPtr<CTokenAssemblyJnjNx100> assembly(new CTokenAssemblyJnjNx100);
  // The steps share one assembly and depend on their order, because echo stays on from the "IMS-"
  // line to the next byte-order mark. In the first step the mark is joined to text: it neither
  // starts a report nor lets the anchored "IMS-" pattern match, which leaves the nop token
  // "25=false".
  std::vector<Step> steps = {
      {kBom + "IMS-100", {"25=false"}},
      {kBom, {"0=false", "0=true", "6=false", "8=" + now}},
      // Before the "IMS-" line: values without echo.
      {"Seriennr.:\tN-1234", {"1=N-1234"}},
      {"Zykl-Nr:", {"25=false"}},
      {"IMS-100NX", {"12=IMS-100NX"}},
      {"", {"12="}},
      {"Zykl-Nr:\t77", {"2=77", "12=Zykl-Nr:                 77"}},
      {"Gew\xC3\xA4hlter Zyklus:\tStandard", {"3=Standard", "12=Gew\xE4hlter Zyklus:        Standard"}},
      {"Zyklusstartzeit:\t20.12.2026\t07:05:38",
       {"8=20.12.2026 07:05:38", "12=Zyklusstartzeit:         20.12.2026  07:05:38"}},
      // The sample at second 0 is none.
      {"0\tStart", {"12=0                        Start"}},
      {sample, {"18=" + std::to_string(10.0 / 86400.0) + " 26=Vak {BABD4B90-D79B-4CF6-878E-B4D2DDE21A4E}=100 "
                "{BABD4B91-D79B-4CF6-878E-B4D2DDE21A4E}=250 {BABD4B92-D79B-4CF6-878E-B4D2DDE21A4E}=300 "
                "{BABD4B93-D79B-4CF6-878E-B4D2DDE21A4E}=400 {BABD4B94-D79B-4CF6-878E-B4D2DDE21A4E}=500 "
                "{BABD4B95-D79B-4CF6-878E-B4D2DDE21A4E}=600 {BABD4B96-D79B-4CF6-878E-B4D2DDE21A4E}=700 "
                "{BABD4B97-D79B-4CF6-878E-B4D2DDE21A4E}=1500 {BABD4B98-D79B-4CF6-878E-B4D2DDE21A4E}=1500 "
                "{BABD4B9A-D79B-4CF6-878E-B4D2DDE21A4E}=900"}},
      {"20\tVak", {"18=" + std::to_string(20.0 / 86400.0) + " 26=Vak"}},
      {"Zyklusendzeit:\t20.12.2026", {"9=20.12.2026 00:00:00", "12=Zyklusendzeit:           20.12.2026"}},
      {"Zyklusstatus :\tFAILED", {"7=FAILED", "12=Zyklusstatus :           FAILED"}},
      {"Zyklusstatus :\tOk", {"7=Ok", "6=true", "12=Zyklusstatus :           Ok"}},
      // A new report: echo off again.
      {kBom, {"0=false", "0=true", "6=false", "8=" + now}},
      {"Zykl-Nr:\t78", {"2=78"}},
  };
  for (const Step& step : steps) EXPECT_EQ(Feed(*assembly, step.line), step.tokens) << step.line;
}

// In the first case "ä" is two bytes but one UTF-16 unit, so 24 blanks fill it to 25, and "b" gets
// 11 to reach 12. Later columns are trimmed and joined without a gap, a first column wider than 25
// gets no blank at all, and padding at the line's end is dropped.
TEST(JnjNx100Test, EchoedColumnsArePaddedByTheirUtf16Length) {
  struct Case {
    std::vector<std::string> columns;
    std::string line;
  } cases[] = {
      {{" \xC3\xA4 ", "b", "c", " d "}, "\xC3\xA4" + std::string(24, ' ') + "b" + std::string(11, ' ') + "cd"},
      {{std::string(30, 'x'), "y"}, std::string(30, 'x') + "y"},
      {{"a"}, "a"},
      {{"a", ""}, "a"},
  };
  for (const Case& c : cases) EXPECT_EQ(CTokenAssemblyJnjNx100::EchoLine(c.columns), c.line) << c.line;
}

TEST(JnjNx100Test, AUtf16ReportGivesItsGoldenRecordHoweverItIsCut) {
  GoldenCase report{MakeParser, ReadFixture(kFolder + "fixtures/nx100_report.txt"), kFolder + "golden/nx100_report.dump",
                    2001, kelo::parsers::regex::testing::SensorsPreparer(kSensors)};
  std::string record = ExpectGoldenHoweverCut(report);
  // These checks hold apart from the golden file, so they still catch a wrong value after the dump
  // has been written anew. Start and end must be the report's own times, not the time of arrival.
  EXPECT_NE(record.find("property 4 vt 7 = 12/20/2026 7:05:38 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 5 vt 7 = 12/20/2026 7:45:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  // The bytes are 0x0384 in little-endian order, 900: a reading of 9 at Sensor11's factor of 100.
  EXPECT_NE(record.find("stream \"Sensor11\" 4 bytes: \\x84\\x03\\x00\\x00"), std::string::npos);
  EXPECT_NE(record.find(DumpedText("IMS-1\nZykl-Nr:")), std::string::npos);
}

TEST(JnjNx100Test, ACutOffReportIsRecordedAsFarAsItGoesAndNotAsSuccess) {
  std::string report = ReadFixture(kFolder + "fixtures/nx100_report.txt");
  // Cut inside the status line, and with half a UTF-16 unit at the end.
  std::string cut = report.substr(0, report.size() - 9);
  // The zero byte completes the halved unit, and the 4000 "x" bytes pair up into 2000 units that
  // hold no line end, so the status line is never finished.
  kelo::parsers::testing::ReplayResult result = kelo::parsers::testing::Replay(
      MakeParser, cut + std::string(1, '\0') + std::string(4000, 'x'), kelo::parsers::testing::ReplayMode::kWhole, 0,
      10, 2001, kelo::parsers::regex::testing::SensorsPreparer(kSensors));
  // An ASSERT, since the next lines read records[0] and must not run without it.
  ASSERT_EQ(result.records.size(), 1u);
  // Here 2 stands where the complete report has 1: success is set to false at the report's start,
  // and only a status line turns it to true. The end time comes from an earlier line and is kept.
  EXPECT_NE(result.records[0].find("property 7 vt 19 = 2\n"), std::string::npos);
  EXPECT_NE(result.records[0].find("property 5 vt 7 = 12/20/2026 7:45:00 AM\n"), std::string::npos);
}

// The opening is six bytes long: two for the mark and two each for carriage return and line feed.
TEST(JnjNx100Test, ARepeatedReportStartStartsAfresh) {
  GoldenCase report{MakeParser, ReadFixture(kFolder + "fixtures/nx100_report.txt"), kFolder + "golden/nx100_report.dump",
                    2001, kelo::parsers::regex::testing::SensorsPreparer(kSensors)};
  // The byte-order mark and the line end after it, in UTF-16.
  kelo::parsers::regex::testing::ExpectRepeatedOpeningStartsAfresh(report, 6);
}

}  // namespace
}  // namespace kelo::parsers::nx100
