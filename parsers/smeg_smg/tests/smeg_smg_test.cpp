// The Smeg steriliser printout: its lines one at a time against the tokens
// they give, and a whole printout against its golden record however it is
// cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/expression_table_check.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/smeg_smg/smeg_smg_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/smeg_smg/smeg_smg_expressions.h"
#include "parsers/smeg_smg/token_assembly_smg.h"

using kelo::parsers::smeg_smg::CTokenAssemblySmg;

namespace kelo::parsers::smeg_smg {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::Feed;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/smeg_smg/tests/";

// The parser under test is built from SmgFamily, so its filters and settings come from there and
// not from CComParserSmg.
auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<SmgFamily>>;

// One assembly takes all the steps in order, so whatever it keeps from one line is still there for
// the next. Tokens are compared as "id=value" in the order they are sent.
void ExpectSteps(const std::vector<Step>& steps) {
  CManagedObjectPtr<CTokenAssemblySmg> assembly(new CTokenAssemblySmg);
  for (const Step& step : steps) EXPECT_EQ(Feed(*assembly, step.line), step.tokens) << step.line;
}

// The patterns are plain strings to the C++ compiler; a syntax error in one shows only when the
// expression is built at run time.
TEST(SmegSmgTest, EveryRowOfTheTableCompiles) {
  kelo::parsers::regex::testing::ExpectEveryRowCompiles<CTokenAssemblySmg>(Expressions());
}

// Groups arrive highest first and the whole line last. The begin line therefore gives its date
// (16, group 2) before its time (17, group 1), and the text token 12 closes each list. A time
// without a date carries 30.12.1899, day zero of the automation date. "NOT OK" gives a result text
// but no 6=true.
TEST(SmegSmgTest, EveryKindOfLine) {
  ExpectSteps({
      {"Operatore: anna", {"0=false", "0=true", "12=Operatore: anna"}},
      {"S/N: 123", {"1=123", "12=S/N: 123"}},
      {"Ciclo seleccionado: 134", {"3=134", "12=Ciclo seleccionado: 134"}},
      {"Zyklus N.: 42", {"2=42", "12=Zyklus N.: 42"}},
      {"Cycle begin : 09:41 - 23/05/11",
       {"16=23.05.2011 00:00:00", "17=30.12.1899 09:41:00", "12=Cycle begin : 09:41 - 23/05/11"}},
      {"Fine ciclo: 10:20:30", {"21=30.12.1899 10:20:30", "12=Fine ciclo: 10:20:30"}},
      {"09:45:10 134\xB0", {"11=30.12.1899 09:45:10", "12=09:45:10 134\xB0"}},
      {"ALARM: door", {"29=60000", "12=ALARM: door"}},
      {"Sterilization : ok ", {"6=true", "7=Sterilization : ok", "29=2000", "12=Sterilization : ok "}},
      {"Sterilization : NOT OK", {"7=Sterilization : NOT OK", "29=2000", "12=Sterilization : NOT OK"}},
      // The vacuum test's label is matched whatever its case.
      {"Vacuum Test: passed", {"6=true", "7=Vacuum Test: passed", "29=2000", "12=Vacuum Test: passed"}},
      {"vakuum test failed", {"7=vakuum test failed", "29=2000", "12=vakuum test failed"}},
      {"anything", {"12=anything"}},
  });
}

TEST(SmegSmgTest, APrintoutGivesItsGoldenRecordHoweverItIsCut) {
  // The last value, 2001, is one more than the 2000 ms that a result leaves of the recording
  // time-out.
  GoldenCase printout{MakeParser, ReadFixture(kFolder + "fixtures/smeg_smg_cycle.txt"),
                      kFolder + "golden/smeg_smg_cycle.dump", 2001};
  std::string record = ExpectGoldenHoweverCut(printout);
  // Start and end from the printout, the degree sign in the texts, the
  // heading before the user line in no cycle.
  EXPECT_NE(record.find("property 4 vt 7 = 5/23/2011 9:41:00 AM\n"), std::string::npos);
  // The end line yields a time only and the assembly sends no end date, yet the record must show
  // the full date.
  EXPECT_NE(record.find("property 5 vt 7 = 5/23/2011 10:20:30 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(record.find(DumpedText("134\xB0")), std::string::npos);
  EXPECT_EQ(record.find(DumpedText("SMEG")), std::string::npos);
}

TEST(SmegSmgTest, AnAlarmWithoutResultEndsAMinuteLaterAsACancelledCycle) {
  kelo::parsers::testing::CTestHost host;
  CComPtr<IParser> parser = MakeParser();
  ASSERT_EQ(host.Attach(parser.Get()), S_OK);
  // The length is passed because the literal holds NUL bytes, at which a plain C string would end.
  // The filter must drop both NULs, or the alarm row, which allows only white space before its
  // label, would not match. The long line of x after the alarm is ordinary text and must not bring
  // back the longer time-out.
  host.Feed(std::string("User: a\r\nS/N: 1\r\n\0\0ALARM: door\r\n", 31) + std::string(3000, 'x') + "\r\n");
  ASSERT_EQ(host.GetLinkState(), kLinkRecording);
  // The limit itself still counts as recording: at 60000 ms the cycle is open, and one millisecond
  // more ends it.
  host.Clock().Advance(60000);
  host.Tick();
  EXPECT_EQ(host.GetLinkState(), kLinkRecording);
  host.Clock().Advance(1);
  host.Tick();
  EXPECT_EQ(host.GetLinkState(), kLinkConnected);
  ASSERT_EQ(host.Records().size(), 1u);
  std::string record = kelo::parsers::testing::DumpStorage(host.Records()[0]);
  // No success token was sent, so property 7 is 2 here, where the successful printout has 1.
  EXPECT_NE(record.find("property 7 vt 19 = 2\n"), std::string::npos);
  host.Detach();
}

}  // namespace
}  // namespace kelo::parsers::smeg_smg
