// The Faro receipt printout: its lines one at a time against the tokens
// they give, and a whole printout with printer codes against its golden
// record however it is cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/faro_regex/faro_regex_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/faro_regex/faro_expressions.h"
#include "parsers/faro_regex/token_assembly_faro_regex.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/expression_table_check.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"

using kelo::parsers::faro::CTokenAssemblyFaroRegEx;

namespace kelo::parsers::faro {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::Feed;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/faro_regex/tests/";

// Built from FaroRegExFamily, so the golden test covers the family's settings and filters, not the
// constructor of CComParserFaroRegEx.
auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<FaroRegExFamily>>;

TEST(FaroRegExTest, EveryRowOfTheTableCompiles) {
  kelo::parsers::regex::testing::ExpectEveryRowCompiles<CTokenAssemblyFaroRegEx>(Expressions());
}

// The same date line is tried in different places: before any announcement and after the start has
// been taken it gives only its text, after "Start:" or "END:" a date and a time. Likewise "later"
// is no program, because "134 C" has already answered "Program:".
TEST(FaroRegExTest, AnnouncementsDecideWhatTheNextLinesHold) {
  // Shared by all the steps, since what a line gives depends on the section_ that earlier lines
  // left.
  CManagedObjectPtr<CTokenAssemblyFaroRegEx> assembly(new CTokenAssemblyFaroRegEx);
  // In the tokens 16 and 17 are the start's date and time, 20 and 21 the end's, 11 the time of a
  // sample and 12 the line's text. The time stands before the date because group 2 is handed over
  // before group 1. A time without a date carries 30.12.1899, day zero of OLE dates, and the
  // two-digit year 11 becomes 2011.
  std::vector<Step> steps = {
      {"23/05/11 09:00:00", {"12=23/05/11 09:00:00"}},
      {"SN: 40917", {"0=false", "0=true", "6=false", "1=40917", "12=SN: 40917"}},
      {"Program:", {"12=Program:"}},
      {"  ", {"12="}},
      {"134 C ", {"3=134 C", "12=134 C"}},
      {"later", {"12=later"}},
      {"Cycle nr .", {"12=Cycle nr ."}},
      {"12/345 ( 6 )", {"2=345", "12=12/345 ( 6 )"}},
      {"Start:", {"12=Start:"}},
      {"23/05/11 09:41:00", {"17=30.12.1899 09:41:00", "16=23.05.2011 00:00:00", "12=23/05/11 09:41:00"}},
      {"23/05/11 09:42:00", {"12=23/05/11 09:42:00"}},
      {"12.3 2.10 09:45:10", {"11=30.12.1899 09:45:10", "12=12.3 2.10 09:45:10"}},
      {"09:46:00 heating", {"11=30.12.1899 09:46:00", "12=09:46:00 heating"}},
      {"END:", {"12=END:"}},
      {"12.3 2.10 10:15:10", {"12=12.3 2.10 10:15:10"}},
      {"23/05/11 10:20:30", {"21=30.12.1899 10:20:30", "20=23.05.2011 00:00:00", "12=23/05/11 10:20:30"}},
      {"OK", {"6=true", "12=OK"}},
      {std::string(20, '-'), {"12=" + std::string(20, '-'), "0=false"}},
  };
  // Comparing the full list also checks order: the closing rule has to give its text first and
  // 0=false after it.
  for (const Step& step : steps) EXPECT_EQ(Feed(*assembly, step.line), step.tokens) << step.line;
}

TEST(FaroRegExTest, APrintoutGivesItsGoldenRecordHoweverItIsCut) {
  // No sensors are prepared here, as the family's sensor list is empty.
  GoldenCase printout{MakeParser, ReadFixture(kFolder + "fixtures/faro_cycle.txt"), kFolder + "golden/faro_cycle.dump"};
  std::string record = ExpectGoldenHoweverCut(printout);
  // 9:41:00 is the time from the start announcement; the dump writes month before day, so 5/23 is
  // 23 May.
  EXPECT_NE(record.find("property 4 vt 7 = 5/23/2011 9:41:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 5 vt 7 = 5/23/2011 10:20:30 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  // ESC 'W' takes its eight parameter bytes and no text.
  EXPECT_NE(record.find(DumpedText("10:20:30\nOK\n---")), std::string::npos);
  EXPECT_EQ(record.find(DumpedText("after")), std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::faro
