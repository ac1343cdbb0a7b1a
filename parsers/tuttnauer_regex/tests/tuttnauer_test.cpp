// The Tuttnauer report: its lines one at a time against the tokens they
// give, and whole reports against their golden records however they are cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/expression_table_check.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/tuttnauer_regex/tuttnauer_regex_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/tuttnauer_regex/token_assembly_tuttnauer.h"
#include "parsers/tuttnauer_regex/tuttnauer_expressions.h"

using kelo::parsers::tuttnauer::CTokenAssemblyTuttnauer;

namespace kelo::parsers::tuttnauer {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::Feed;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::regex::testing::Tokens;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/tuttnauer_regex/tests/";

auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<TuttnauerFamily>>;

void ExpectSteps(const std::vector<Step>& steps) {
  CManagedObjectPtr<CTokenAssemblyTuttnauer> assembly(new CTokenAssemblyTuttnauer);
  for (const Step& step : steps) EXPECT_EQ(Feed(*assembly, step.line), step.tokens) << step.line;
}

TEST(TuttnauerTest, EveryRowOfTheTableCompiles) {
  kelo::parsers::regex::testing::ExpectEveryRowCompiles<CTokenAssemblyTuttnauer>(Expressions());
}

TEST(TuttnauerTest, LabelsInEveryLanguageGiveTheirValues) {
  ExpectSteps({
      {"Serial number:  4711 ", {"1=4711", "12=Serial number:  4711"}},
      {"N\xB0 s\xE9rie: 12", {"1=12", "12=N\xB0 s\xE9rie: 12"}},
      {"Batch No.: 17", {"2=17", "12=Batch No.: 17"}},
      {"Batchnummer: 17", {"2=17", "12=Batchnummer: 17"}},
      {"Carga n\xB0.: 3", {"2=3", "12=Carga n\xB0.: 3"}},
      {"Ohjelma: 121", {"3=121", "12=Ohjelma: 121"}},
      {"Aloitus: 24/05/2011 08:00:00", {"8=24.05.2011 08:00:00", "12=Aloitus: 24/05/2011 08:00:00"}},
      {"D\xE9""but: 13/01/2012 07:05:00", {"8=13.01.2012 07:05:00", "12=D\xE9""but: 13/01/2012 07:05:00"}},
      {"Fim: 24/05/2011 08:30:00", {"9=24.05.2011 08:30:00", "12=Fim: 24/05/2011 08:30:00"}},
      {"Tulos:  OK", {"7=OK", "12=Tulos:  OK"}},
      // Empty or unreadable values give no value; the line is still kept.
      {"Program:   ", {"12=Program:"}},
      {"Start: 45/99/2011 08:00:00", {"12=Start: 45/99/2011 08:00:00"}},
      {"Batch No.: many", {"12=Batch No.: many"}},
  });
}

TEST(TuttnauerTest, FreeLinesAfterAnErrorCodeAreAddedToIt) {
  ExpectSteps({
      {"Error code: F12 Pressure", {"6=false", "24=F12 Pressure", "12=Error code: F12 Pressure"}},
      {"door open", {"30=door open", "12=door open"}},
      {"  ", {"12="}},
      {"Result: NOK", {"7=NOK", "12=Result: NOK"}},
      {"late line", {"12=late line"}},
      // A value that does not begin with F is a free line.
      {"Error code: 12", {"12=Error code: 12"}},
  });
}

TEST(TuttnauerTest, TheHeaderOpensACycleWithTheLineBeforeItAndSuccessIsNotPreset) {
  ExpectSteps({
      {"printed before", {"12=printed before"}},
      {"Zared PS 2540", {"0=false", "0=true", "6=false", "12=printed before", "12=Zared PS 2540"}},
      {"End of report", {"6=true", "12=End of report"}},
      // A label line after the end keeps the cycle open; the next free or
      // rule line ends it.
      {"Program: 134", {"3=134", "12=Program: 134"}},
      {"Zared PS 2540", {"0=false", "0=true", "6=false", "12=Program: 134", "12=Zared PS 2540"}},
      {"Result: nok", {"7=nok", "12=Result: nok"}},
      {"End of report", {"12=End of report"}},
      {std::string(39, '='), {"12=" + std::string(39, '='), "0=false"}},
  });
}

GoldenCase Report(const std::string& name) {
  return {MakeParser, ReadFixture(kFolder + "fixtures/" + name + ".txt"), kFolder + "golden/" + name + ".dump"};
}

TEST(TuttnauerTest, AFailedReportGivesItsGoldenRecordHoweverItIsCut) {
  std::string record = ExpectGoldenHoweverCut(Report("tuttnauer_failed"));
  // The error code with its free line, the result, the first text line.
  EXPECT_NE(record.find("= F12 Pressure, door open\n"), std::string::npos);
  EXPECT_NE(record.find("= NOK\n"), std::string::npos);
  EXPECT_NE(record.find("stream \"StreamData\""), std::string::npos);
  EXPECT_NE(record.find(DumpedText("before\nZared PS\n")), std::string::npos);
  EXPECT_NE(record.find("property 5 vt 7 = 5/23/2011 10:20:30 AM\n"), std::string::npos);
  EXPECT_EQ(record.find(DumpedText("after")), std::string::npos);
}

TEST(TuttnauerTest, AFinnishReportWithDeviceLineEndsIsReadAsAnEnglishOne) {
  GoldenCase report = Report("tuttnauer_finnish");
  report.every_split = false;
  std::string record = ExpectGoldenHoweverCut(report);
  EXPECT_NE(record.find("= 121\n"), std::string::npos);
  EXPECT_NE(record.find("= 5/24/2011 8:00:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find(DumpedText("end line")), std::string::npos);
}

TEST(TuttnauerTest, ACutOffReportEndsByItsTimeOutAsAFailedCycle) {
  std::string report = ReadFixture(kFolder + "fixtures/tuttnauer_finnish.txt");
  report.resize(report.find("Tulos"));
  kelo::parsers::testing::ReplayResult result = kelo::parsers::testing::Replay(
      MakeParser, report + std::string(5000, 'x') + std::string("\0\0\x12", 3), kelo::parsers::testing::ReplayMode::kWhole, 0, 10,
      3600001);
  ASSERT_EQ(result.records.size(), 1u);
  EXPECT_EQ(result.linkState, kLinkConnected);
  // Process state 2: cancelled.
  EXPECT_NE(result.records[0].find("      property 7 vt 19 = 2\n"), std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::tuttnauer
