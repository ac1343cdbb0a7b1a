// The SteelCo DS50 and DRS50 reports: their lines one at a time against the
// tokens they give, a printout of each against its golden record however it
// is cut, and printouts that break off or carry garbage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/expression_table_check.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/steelco_ds/steelco_ds_family.h"
#include "parsers/steelco_ds/steelco_expressions.h"
#include "parsers/steelco_ds/token_assembly_steelco_drs50.h"
#include "parsers/steelco_ds/token_assembly_steelco_ds50.h"

using kelo::parsers::steelco::CTokenAssemblySteelCoDrs50;
using kelo::parsers::steelco::CTokenAssemblySteelCoDs50;

namespace kelo::parsers::steelco {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::Feed;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/steelco_ds/tests/";

// Both factories build from the family structs, so the replays below run with the settings and
// filters given there, not with the tables in config_steelco.cpp.
auto MakeDs50 = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<Ds50Family>>;
auto MakeDrs50 = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<Drs50Family>>;

// The steps through a new assembly of the parser.
template <class TAssembly>
void ExpectSteps(const std::vector<Step>& steps) {
  // The assembly is made without a parser, which its constructor allows. All steps of one list go
  // through this same assembly, in order.
  CManagedObjectPtr<TAssembly> assembly(new TAssembly);
  kelo::parsers::regex::testing::ExpectSteps(*assembly, steps);
}

// The patterns are plain strings to the C++ compiler, so a malformed one would otherwise show only
// when a parser is built or run.
TEST(SteelCoTest, EveryRowOfBothTablesCompiles) {
  kelo::parsers::regex::testing::ExpectEveryRowCompiles<CTokenAssemblySteelCoDs50>(Ds50Expressions());
  kelo::parsers::regex::testing::ExpectEveryRowCompiles<CTokenAssemblySteelCoDrs50>(Drs50Expressions());
}

// An expected token reads "kind=value", in the order of emission: 0 is running, 6 succeeded, 7 the
// result text, 12 the line's text. The lists also pin the order of the groups: the highest comes
// first and the whole line last, so the end line gives time, result, text and only then
// running=false.
TEST(SteelCoTest, Ds50LinesGiveTheirValues) {
  // A time without a date shows as 30.12.1899, day zero of the OLE date type. Dates read day
  // first: 20/12/2026 is the 20th of December.
  ExpectSteps<CTokenAssemblySteelCoDs50>({
      {"OPERATOR: Mario", {"0=false", "0=true", "6=false", "12=OPERATOR: Mario"}},
      {"PROGRAM: P3 INSTRUMENTS ", {"3=P3 INSTRUMENTS", "12=PROGRAM: P3 INSTRUMENTS"}},
      {"RECORD N. 123", {"2=123", "12=RECORD N. 123"}},
      // The start line's time is a time of day, not the start time.
      {"START PROGRAM 20/12/2026 h = 07:05",
       {"11=30.12.1899 07:05:00", "16=20.12.2026 00:00:00", "12=START PROGRAM 20/12/2026 h = 07:05"}},
      {"PREWASH h = 07:10", {"11=30.12.1899 07:10:00", "12=PREWASH h = 07:10"}},
      {"End Cycle: ok h = 12:40", {"11=30.12.1899 12:40:00", "6=true", "7=ok", "12=End Cycle: ok h = 12:40", "0=false"}},
      {"End Cycle: NOT OK h = 12:40",
       {"11=30.12.1899 12:40:00", "6=false", "7=NOT OK", "12=End Cycle: NOT OK h = 12:40", "0=false"}},
      // What does not read stays empty, which the cycle leaves aside.
      {"START PROGRAM 45/99/2026 h = 99:99", {"11=empty", "16=empty", "12=START PROGRAM 45/99/2026 h = 99:99"}},
  });
}

// Unlike the DS50, this report has separate kinds for the start time (17) and for the stop line's
// date and time (20 and 21), so no plain time of day (11) comes from those lines.
TEST(SteelCoTest, Drs50LinesGiveTheirValues) {
  // Exactly 24 asterisks, the shortest line that the asterisk row accepts.
  const std::string kStars(24, '*');
  ExpectSteps<CTokenAssemblySteelCoDrs50>({
      {kStars, {"0=false", "0=true", "6=false", "12=" + kStars}},
      {"Machine: DRS50-01", {"1=DRS50-01", "12=Machine: DRS50-01"}},
      {"THERMO 90 Record: 1234", {"2=1234", "3=THERMO 90", "12=THERMO 90 Record: 1234"}},
      {"START: 20/12/2026 h: 07:05", {"17=30.12.1899 07:05:00", "16=20.12.2026 00:00:00", "12=START: 20/12/2026 h: 07:05"}},
      {"STOP: 20/12/2026 h: 07:50", {"21=30.12.1899 07:50:00", "20=20.12.2026 00:00:00", "12=STOP: 20/12/2026 h: 07:50"}},
      {"ZYCLUSENDE:  Ok ", {"6=true", "7=Ok", "12=ZYCLUSENDE:  Ok", "0=false"}},
      {"ZYCLUSENDE: ABORT", {"6=false", "7=ABORT", "12=ZYCLUSENDE: ABORT", "0=false"}},
  });
}

TEST(SteelCoTest, ADs50PrintoutGivesItsGoldenRecordHoweverItIsCut) {
  // The helper returns the record's dump, so the checks below can name the values that matter
  // most; a golden file regenerated with wrong values would still fail on them.
  std::string record = ExpectGoldenHoweverCut(
      {MakeDs50, ReadFixture(kFolder + "fixtures/ds50_cycle.txt"), kFolder + "golden/ds50_cycle.dump"});
  // The vt numbers are the VARIANT types: 7 is a date, 8 a string, 19 an unsigned 32-bit integer.
  EXPECT_NE(record.find("property 4 vt 7 = 12/20/2026 7:05:00 AM\n"), std::string::npos);
  // The DS50 end line prints a time only, so the day of the end has to be derived from the date on
  // the start line.
  EXPECT_NE(record.find("property 5 vt 7 = 12/20/2026 12:40:00 PM\n"), std::string::npos);
  // Property 7 is the outcome: 1 for a cycle that succeeded, 2 for one that failed, as in the
  // tests below.
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(record.find("property 9 vt 8 = P3 INSTRUMENTS\n"), std::string::npos);
  // A VT ends a line, 0xFE is a blank, an ESC command is gone.
  EXPECT_NE(record.find(DumpedText("07:10\nWASH 93 C h = 07:30\nEnd Cycle")), std::string::npos);
  EXPECT_EQ(record.find(DumpedText("after")), std::string::npos);
}

TEST(SteelCoTest, ADrs50PrintoutGivesItsGoldenRecordHoweverItIsCut) {
  std::string record = ExpectGoldenHoweverCut(
      {MakeDrs50, ReadFixture(kFolder + "fixtures/drs50_cycle.txt"), kFolder + "golden/drs50_cycle.dump"});
  EXPECT_NE(record.find("property 4 vt 7 = 12/20/2026 7:05:00 AM\n"), std::string::npos);
  // Here date and time of the end both come from the STOP line, not from the end-of-cycle line,
  // which carries just the result.
  EXPECT_NE(record.find("property 5 vt 7 = 12/20/2026 7:50:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 2\n"), std::string::npos);
  // Property 10 is looked for twice with different values, the machine's id here and the result
  // text below, so the number alone does not identify a value in the dump.
  EXPECT_NE(record.find("property 10 vt 8 = DRS50-01\n"), std::string::npos);
  EXPECT_NE(record.find("property 10 vt 8 = NOT OK\n"), std::string::npos);
  // A VT is dropped.
  EXPECT_NE(record.find(DumpedText("\nDRYING h: 07:40\n")), std::string::npos);
}

TEST(SteelCoTest, ARepeatedOperatorLineClosesTheCycleItOpenedAsFailed) {
  GoldenCase printout{MakeDs50, ReadFixture(kFolder + "fixtures/ds50_cycle.txt"), kFolder + "golden/ds50_cycle.dump"};
  // The offset of the start line marks the end of the opening part, which the helper repeats. The
  // operator line emits running=false before running=true, and that closes the first cycle.
  std::string first = kelo::parsers::regex::testing::ExpectRepeatedOpeningStartsAfresh(
      printout, printout.fixture.find("START PROGRAM"));
  // The first cycle saw no end line, so the succeeded=false emitted at its opening still stands
  // and the outcome is 2.
  EXPECT_NE(first.find("      property 7 vt 19 = 2\n"), std::string::npos);
}

// Cut off before its end, with NUL bytes and an endless line: the record
// holds what came and the time-out ends it as a failed cycle.
TEST(SteelCoTest, ABrokenOffPrintoutEndsByItsTimeOutAsAFailedCycle) {
  struct Case {
    kelo::parsers::testing::ParserFactory factory;
    const char* fixture;
    const char* end;
  } cases[] = {{MakeDs50, "ds50_cycle.txt", "End Cycle"}, {MakeDrs50, "drs50_cycle.txt", "ZYCLUSENDE"}};
  for (const Case& c : cases) {
    std::string printout = ReadFixture(kFolder + "fixtures/" + c.fixture);
    // Cuts just before the end line, so no result arrives. The fixture must contain the marker:
    // otherwise find gives npos and resize throws.
    printout.resize(printout.find(c.end));
    // The length 9 is needed because the literal starts with NUL; without it the string would be
    // empty. The run of x has no line end, so that line stays unfinished.
    printout += std::string("\0\0PA\0SS\r\n", 9) + std::string(100000, 'x');
    // 2700001 is one more than the recording time-out of 2700000 in both setting tables, just
    // enough to let it expire.
    kelo::parsers::testing::ReplayResult result = kelo::parsers::testing::Replay(
        c.factory, printout, kelo::parsers::testing::ReplayMode::kWhole, 0, 10, 2700001);
    // An assertion rather than an expectation, because records[0] is read below; a failure here
    // leaves the test, and later cases do not run.
    ASSERT_EQ(result.records.size(), 1u) << c.fixture;
    // The time-out ends the recording but not the link.
    EXPECT_EQ(result.linkState, kLinkConnected);
    EXPECT_NE(result.records[0].find("      property 7 vt 19 = 2\n"), std::string::npos) << c.fixture;
    // The control filter drops the NUL bytes, so "PA" and "SS" join into one line.
    EXPECT_NE(result.records[0].find(DumpedText("\nPASS\n")), std::string::npos) << c.fixture;
  }
}

}  // namespace
}  // namespace kelo::parsers::steelco
