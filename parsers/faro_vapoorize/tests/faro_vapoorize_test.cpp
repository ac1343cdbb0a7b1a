// The Faro Vapoorize report: its lines one at a time against the tokens
// they give, and a whole report in UTF-8 against its golden record however
// it is cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/faro_vapoorize/faro_vapoorize_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/faro_vapoorize/faro_vapoorize_expressions.h"
#include "parsers/faro_vapoorize/token_assembly_faro_vapoorize.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/expression_table_check.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"

using kelo::parsers::faro_vapoorize::CTokenAssemblyFaroVapoorize;

namespace kelo::parsers::faro_vapoorize {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::Feed;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/faro_vapoorize/tests/";
const std::string kSensor1 = kSensors[0].identifier;
const std::string kSensor2 = kSensors[1].identifier;

// Builds the parser from FaroVapoorizeFamily, not from CComParserFaroVapoorize, so the golden test
// runs on the filters and settings of the family.
auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<FaroVapoorizeFamily>>;

TEST(FaroVapoorizeTest, EveryRowOfTheTableCompiles) {
  kelo::parsers::regex::testing::ExpectEveryRowCompiles<CTokenAssemblyFaroVapoorize>(Expressions());
}

// One assembly takes all the steps in turn, so their order matters: "Standard 134" is a program
// name (3) because "Cycle nr5" came just before it. The whole line (12) comes last in each step,
// after the values taken from its parts.
TEST(FaroVapoorizeTest, EveryKindOfLine) {
  CManagedObjectPtr<CTokenAssemblyFaroVapoorize> assembly(new CTokenAssemblyFaroVapoorize);
  // Values joined in one string belong to one token. A time without a date shows the zero day of
  // OLE dates, 30.12.1899. Samples are in tenths, so "1,5" gives 15 and "134.2" gives 1342, and
  // 4294967295 is the -1 of the test phase as an unsigned 32-bit number.
  std::vector<Step> steps = {
      {"SN 1234__", {"0=false", "0=true", "6=false", "1=1234", "12=SN 1234__"}},
      {"Cycle nr5", {"2=5", "12=Cycle nr5"}},
      {"Standard 134", {"3=Standard 134", "12=Standard 134"}},
      {"Start 20/12/2026", {"16=20.12.2026 00:00:00", "12=Start 20/12/2026"}},
      {"00:12:30 ; 1,5 ; 134.2",
       {"11=30.12.1899 00:12:30 " + kSensor1 + "=15 " + kSensor2 + "=1342", "12=00:12:30 ; 1,5 ; 134.2"}},
      {"Test phase 00:01:00",
       {"11=30.12.1899 00:01:00 26=Test phase " + kSensor1 + "=4294967295 " + kSensor2 + "=4294967295",
        "12=Test phase 00:01:00"}},
      {"Heating 00:02:00", {"11=30.12.1899 00:02:00 26=Heating " + kSensor1 + "=0 " + kSensor2 + "=0", "12=Heating 00:02:00"}},
      // A space before the digits: no cycle number but a closing line.
      {"Cycle nr 5", {"7=Cycle nr 5", "29=30000", "12=Cycle nr 5"}},
      {"Cycle completed ok", {"6=true", "7=Cycle completed ok", "29=30000", "12=Cycle completed ok"}},
      {"Error 12 door open", {"6=false", "7=Error 12 door open", "29=30000", "12=Error 12 door open"}},
  };
  for (const Step& step : steps) EXPECT_EQ(Feed(*assembly, step.line), step.tokens) << step.line;
}

// The cuts matter because the input can arrive in pieces of any size: a line split between two
// pieces must give the same record as an unsplit one.
TEST(FaroVapoorizeTest, AReportGivesItsGoldenRecordHoweverItIsCut) {
  GoldenCase report{MakeParser, ReadFixture(kFolder + "fixtures/faro_vapoorize_cycle.txt"),
                    kFolder + "golden/faro_vapoorize_cycle.dump", 30001,
                    kelo::parsers::regex::testing::SensorsPreparer(kSensors)};
  // The checks below repeat a few facts of the golden file in readable form. The sensor stream
  // holds 32-bit little-endian numbers, with printable bytes shown as characters: ">" is 0x3E, so
  // the bytes 3E 05 00 00 are 0x053E, or 1342, and "F" is 0x46, which makes 0x0546, or 1350.
  std::string record = ExpectGoldenHoweverCut(report);
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  // The program is the line that follows the cycle number.
  EXPECT_NE(record.find("property 9 vt 8 = Standard 134\n"), std::string::npos);
  // The result is the whole closing line, not just the part after "Cycle".
  EXPECT_NE(record.find("property 10 vt 8 = Cycle completed ok\n"), std::string::npos);
  // Four samples: 0 with the first stage, 1342, the test phase's repeats
  // it, 1350.
  EXPECT_NE(record.find(R"(stream "Sensor02" 16 bytes: \x00\x00\x00\x00>\x05\x00\x00>\x05\x00\x00F\x05)"),
            std::string::npos);
  // UTF-8 text reads as single bytes.
  EXPECT_NE(record.find(DumpedText("\xB0" "C\n")), std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::faro_vapoorize
