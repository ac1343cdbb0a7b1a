// The Faro Nisea printout: its lines one at a time against the tokens they
// give, and a whole printout against its golden record however it is cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/faro_nisea/faro_nisea_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/faro_nisea/faro_nisea_expressions.h"
#include "parsers/faro_nisea/token_assembly_faro_nisea.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/expression_table_check.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"

using kelo::parsers::faro_nisea::CTokenAssemblyFaroNisea;

namespace kelo::parsers::faro_nisea {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::Feed;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

// The path is joined from adjacent string literals, so KELO_SOURCE_DIR has to expand to a literal.
const std::string kFolder = KELO_SOURCE_DIR "/parsers/faro_nisea/tests/";
// Held as std::string so that the expected tokens below can be put together with +. kSensors is
// constexpr and therefore ready before these strings are built at start-up.
const std::string kSensor1 = kSensors[0].identifier;
const std::string kSensor2 = kSensors[1].identifier;

// The parser is built from FaroNiseaFamily, so the golden test runs with the family's settings and
// filters, not with the list in CConfigFaroNisea.
auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<FaroNiseaFamily>>;

// To the compiler the patterns are plain strings; a mistyped one shows up only when the regex
// engine reads it.
TEST(FaroNiseaTest, EveryRowOfTheTableCompiles) {
  kelo::parsers::regex::testing::ExpectEveryRowCompiles<CTokenAssemblyFaroNisea>(Expressions());
}

TEST(FaroNiseaTest, KeywordsSamplesAndStages) {
  // One assembly takes all the steps, because section_ and pending_stage_ carry over from line to
  // line. Moving or removing a step can change what later ones give.
  CManagedObjectPtr<CTokenAssemblyFaroNisea> assembly(new CTokenAssemblyFaroNisea);
  // A token reads id=value: 0 is tvkRunning, 6 tvkSucceeded, 7 the result, 12 the line's text, 26
  // the stage and 29 tvkTimeout. Readings are in tenths: 121,3 gives 1213, and 2,05 gives 20.5, of
  // which 20 is kept. "Testphase" goes with the first sample after it and is missing from the
  // second.
  std::vector<Step> steps = {
      {"PLURADENT GMBH", {"0=false", "0=true", "6=false", "12=PLURADENT GMBH"}},
      {"Seriennummer", {"12=Seriennummer"}},
      {"", {"12="}},
      {" N123 ", {"1=N123", "12= N123"}},
      {"Zyklusnummer", {"12=Zyklusnummer"}},
      {"2021-0042-7", {"2=42", "12=2021-0042-7"}},
      {"Testphase", {"12=Testphase"}},
      {"10:15:30 121,3 2,05",
       {"11=30.12.1899 10:15:30 26=Testphase " + kSensor1 + "=1213 " + kSensor2 + "=20", "12=10:15:30 121,3 2,05"}},
      {"10:15:40 1.5 x", {"12=10:15:40 1.5 x"}},
      {"10:15:50 1.5 2.5", {"11=30.12.1899 10:15:50 " + kSensor1 + "=15 " + kSensor2 + "=25", "12=10:15:50 1.5 2.5"}},
      {"Fail", {"12=Fail"}},
      {"Druck zu niedrig", {"7=Druck zu niedrig", "12=Druck zu niedrig"}},
      {"Ende", {"12=Ende"}},
      {"10:17:30 99,0 1,00", {"12=10:17:30 99,0 1,00"}},
      {"OK", {"7=OK", "6=true", "12=OK"}},
      {std::string(28, '_'), {"12=" + std::string(28, '_'), "29=30000"}},
  };
  // The whole token list is compared, so a step that expects nothing but its text also proves that
  // no value came out of that line.
  for (const Step& step : steps) EXPECT_EQ(Feed(*assembly, step.line), step.tokens) << step.line;
}

TEST(FaroNiseaTest, APrintoutGivesItsGoldenRecordHoweverItIsCut) {
  // 30001 is one more than the 30000 ms that the closing rule puts into tvkTimeout.
  GoldenCase printout{MakeParser, ReadFixture(kFolder + "fixtures/faro_nisea_cycle.txt"),
                      kFolder + "golden/faro_nisea_cycle.dump", 30001,
                      kelo::parsers::regex::testing::SensorsPreparer(kSensors)};
  std::string record = ExpectGoldenHoweverCut(printout);
  // The dump writes the month first: this is 23 May 2011.
  EXPECT_NE(record.find("property 4 vt 7 = 5/23/2011 10:15:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 5 vt 7 = 5/23/2011 10:20:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  // Two samples of each sensor; the one after the end keyword is none.
  EXPECT_NE(record.find("stream \"Sensor01\" 8 bytes"), std::string::npos);
  // Two samples in 8 bytes make 4 bytes a sample; a third would give 12.
  EXPECT_NE(record.find("stream \"Sensor02\" 8 bytes"), std::string::npos);
  // The closing rule is the printout's last line and is still recorded.
  EXPECT_NE(record.find(DumpedText(std::string(28, '_') + "\n")), std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::faro_nisea
