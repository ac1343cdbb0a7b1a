// The Smeg washer-disinfector report: its lines one at a time against the
// tokens they give, and a whole report against its golden record however it
// is cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/expression_table_check.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/smeg_wd/smeg_wd_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/smeg_wd/smeg_wd_expressions.h"
#include "parsers/smeg_wd/token_assembly_smeg_wd.h"

using kelo::parsers::smeg_wd::CTokenAssemblySmegWd;

namespace kelo::parsers::smeg_wd {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::Feed;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/smeg_wd/tests/";

// As the parser is built from SmegWdFamily, the report runs through that family's filter chain and
// settings.
auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<SmegWdFamily>>;

// The steps share one assembly, and here that matters: what a line gives depends on the lines
// before it.
void ExpectSteps(const std::vector<Step>& steps) {
  CManagedObjectPtr<CTokenAssemblySmegWd> assembly(new CTokenAssemblySmegWd);
  for (const Step& step : steps) EXPECT_EQ(Feed(*assembly, step.line), step.tokens) << step.line;
}

TEST(SmegWdTest, EveryRowOfTheTableCompiles) {
  kelo::parsers::regex::testing::ExpectEveryRowCompiles<CTokenAssemblySmegWd>(Expressions());
}

// The serial number line opens the cycle, clears the success flag (6=false) and sends the previous
// line, "SMEG", again so that the new cycle holds it. The first date-time line gives the start (16
// and 17), the later one the end (20 and 21). After the result, the next line with text is kept
// and then closes the cycle with 0=false.
TEST(SmegWdTest, TheLinesOfACycle) {
  ExpectSteps({
      {"SMEG", {"12=SMEG"}},
      // The heading above the serial number belongs to the new cycle too.
      {"Serial Number: 123", {"0=false", "0=true", "6=false", "12=SMEG", "1=123", "12=Serial Number: 123"}},
      {"Heure: 20/12/26 07:05:38",
       {"17=30.12.1899 07:05:38", "16=20.12.2026 00:00:00", "12=Heure: 20/12/26 07:05:38"}},
      {"Cycle N. 42", {"2=42", "12=Cycle N. 42"}},
      {"Start Prg: 4", {"3=4", "12=Start Prg: 4"}},
      {"   ", {"12="}},
      {"UNIVERSAL", {"3=UNIVERSAL", "12=UNIVERSAL"}},
      {"NOT A PROGRAM", {"12=NOT A PROGRAM"}},
      {"07:06:00 WASH", {"11=30.12.1899 07:06:00", "12=07:06:00 WASH"}},
      {"07:07:00 DOSING OPR: 1", {"7=DOSING", "11=30.12.1899 07:07:00", "12=07:07:00 DOSING OPR: 1"}},
      {"Time: 20/12/26 07:45:00", {"21=30.12.1899 07:45:00", "20=20.12.2026 00:00:00", "12=Time: 20/12/26 07:45:00"}},
      {"CYCLE OK", {"6=true", "7=CYCLE OK", "12=CYCLE OK"}},
      {"SIGNATURE", {"12=SIGNATURE", "0=false"}},
  });
  // A fresh assembly has no previous line, so the serial number line sends an empty text in its
  // place. The blank line after "ABORTITO 3" does not close the cycle; "Firma", the first line
  // with text, does.
  ExpectSteps({
      {"Numero Serie: 9", {"0=false", "0=true", "6=false", "12=", "1=9", "12=Numero Serie: 9"}},
      {"ABORTITO 3", {"6=false", "7=ABORTITO 3", "12=ABORTITO 3"}},
      {"", {"12="}},
      {"Firma", {"12=Firma", "0=false"}},
  });
}

// The line after the result closes the cycle, so this case sets no fourth value, unlike the
// steriliser printout, whose cycle ends by time-out.
TEST(SmegWdTest, AReportGivesItsGoldenRecordHoweverItIsCut) {
  GoldenCase report{MakeParser, ReadFixture(kFolder + "fixtures/smeg_wd_cycle.txt"), kFolder + "golden/smeg_wd_cycle.dump"};
  std::string record = ExpectGoldenHoweverCut(report);
  EXPECT_NE(record.find("property 4 vt 7 = 12/20/2026 7:05:38 AM\n"), std::string::npos);
  // The end comes from the second date-time line of the report, which prints its own date.
  EXPECT_NE(record.find("property 5 vt 7 = 12/20/2026 7:45:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  // 0xFE reads as a blank, the escape sequence is gone, VT ends a line.
  EXPECT_NE(record.find(DumpedText("SMEG\nSerial Number: 123\n")), std::string::npos);
  EXPECT_NE(record.find(DumpedText("07:06:00 PRE WASH\n07:10:00 WASH\n")), std::string::npos);
  // The signature line is still part of the record, since its text is sent before the token that
  // ends the cycle.
  EXPECT_NE(record.find(DumpedText("CYCLE OK\nSIGNATURE\n")), std::string::npos);
  // Text that follows the closed cycle must stay out of its record.
  EXPECT_EQ(record.find(DumpedText("after")), std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::smeg_wd
