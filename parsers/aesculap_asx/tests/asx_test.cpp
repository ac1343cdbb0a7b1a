// The Aesculap Sterimax printout: its lines one at a time against the
// tokens they give, the start date of a printout without dates, and a whole
// printout against its golden record however it is cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/aesculap_asx/asx_expressions.h"
#include "parsers/aesculap_asx/aesculap_asx_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/aesculap_asx/token_assembly_asx.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/expression_table_check.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"

using kelo::parsers::asx::CTokenAssemblyAsx;

namespace kelo::parsers::asx {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::Feed;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/aesculap_asx/tests/";
const std::string kRule(30, '-');

// Names the template instance once, so that it can be handed to the golden case as its parser
// factory.
auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<AsxFamily>>;

TEST(AsxTest, EveryRowOfTheTableCompiles) {
  kelo::parsers::regex::testing::ExpectEveryRowCompiles<CTokenAssemblyAsx>(Expressions());
}

// One assembly takes all the steps in order, so what a line gives depends on the lines before it.
// The first STERIMAX also repeats the rule above it, as the first line of the new cycle. The
// second finds neither end time nor result, so no "0=false" comes before its "0=true". The rule of
// forty dashes follows both, so it closes the cycle and its text appears on each side of
// "0=false"; the last rule then gives only its text. An end time without a date shows as
// 30.12.1899, day zero of an OLE date.
TEST(AsxTest, RulesHeadersAndResults) {
  CManagedObjectPtr<CTokenAssemblyAsx> assembly(new CTokenAssemblyAsx);
  std::vector<Step> steps = {
      {std::string(29, '-'), {"12=" + std::string(29, '-')}},
      {kRule, {"12=" + kRule}},
      {"STERIMAX", {"0=true", "12=" + kRule, "12=STERIMAX"}},
      {"Geraete-Id.Nr.: 77 ", {"1=77", "12=Geraete-Id.Nr.: 77 "}},
      {"Chargennr: 12", {"2=12", "12=Chargennr: 12"}},
      {"Programm: 134", {"3=134", "12=Programm: 134"}},
      // A second header while the cycle has neither end time nor result.
      {"STERIMAX", {"0=true", "12=Programm: 134", "12=STERIMAX"}},
      {"STERILISATION : OK", {"6=false", "12=STERILISATION : OK"}},
      {"STERILISATION EFFECTU\xC9" "E", {"6=false", "12=STERILISATION EFFECTU\xC9" "E"}},
      {"STERILISATION effectuee.", {"6=true", "12=STERILISATION effectuee."}},
      {"FIN DU CYCLE (HEURE): 10:30:00", {"21=30.12.1899 10:30:00", "12=FIN DU CYCLE (HEURE): 10:30:00"}},
      {std::string(40, '-') + "  ", {"12=" + std::string(40, '-') + "  ", "0=false", "12=" + std::string(40, '-') + "  "}},
      {kRule, {"12=" + kRule}},
  };
  // The loop goes on after a mismatch, and the assembly keeps its state, so one wrong step can
  // bring further failures in the steps after it.
  for (const Step& step : steps) EXPECT_EQ(Feed(*assembly, step.line), step.tokens) << step.line;
}

// The line arrives at 00:10 on 1 March 2024. 00:05 has passed today, and a time equal to the
// arrival also counts as today. 23:55 has not come yet today, so it belongs to the day before,
// which in this leap year is 29 February.
TEST(AsxTest, AStartTimeIsOnTheDayItLastPassedWhenItsLineArrived) {
  COleDateTime now(2024, 3, 1, 0, 10, 0);
  struct Case {
    double printed;  // a time of day
    DATE day;
  } cases[] = {
      {COleDateTime(1899, 12, 30, 0, 5, 0).m_dt, COleDateTime(2024, 3, 1, 0, 0, 0).m_dt},
      {COleDateTime(1899, 12, 30, 0, 10, 0).m_dt, COleDateTime(2024, 3, 1, 0, 0, 0).m_dt},
      // Printed before midnight, arrived after it.
      {COleDateTime(1899, 12, 30, 23, 55, 0).m_dt, COleDateTime(2024, 2, 29, 0, 0, 0).m_dt},
  };
  for (const Case& c : cases) EXPECT_EQ(CTokenAssemblyAsx::StartDateOf(c.printed, now), c.day) << c.printed;
}

// The assembly gives the end time without a day, yet the record must hold it dated like the start,
// so this also checks that the two are joined further on. The last check makes sure that the text
// "after" stays out of the record.
TEST(AsxTest, APrintoutGivesItsGoldenRecordHoweverItIsCut) {
  GoldenCase printout{MakeParser, ReadFixture(kFolder + "fixtures/asx_cycle.txt"), kFolder + "golden/asx_cycle.dump"};
  std::string record = ExpectGoldenHoweverCut(printout);
  EXPECT_NE(record.find("property 4 vt 7 = 2/29/2024 10:00:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 5 vt 7 = 2/29/2024 10:30:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_EQ(record.find(DumpedText("after")), std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::asx
