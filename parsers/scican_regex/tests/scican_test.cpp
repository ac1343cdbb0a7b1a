// The SciCan Hydrim printout: its lines one at a time against the tokens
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
#include "parsers/scican_regex/scican_regex_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/scican_regex/scican_expressions.h"
#include "parsers/scican_regex/token_assembly_scican.h"

using kelo::parsers::scican::CTokenAssemblySciCan;

namespace kelo::parsers::scican {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::Feed;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/scican_regex/tests/";

// The parser under test is put together from SciCanFamily, so the filters and time-outs set there
// apply to the replays below.
auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<SciCanFamily>>;

TEST(SciCanTest, EveryRowOfTheTableCompiles) {
  kelo::parsers::regex::testing::ExpectEveryRowCompiles<CTokenAssemblySciCan>(Expressions());
}

// One assembly takes all the steps, so their order matters. "UNIVERSAL" gives a program (3) only
// because a counter line precedes it, and the blank line after counter 124 gives a text but no
// program. The second model line clears the abort, which is why the last water line reports
// success (6=true) where the first one doesn't.
TEST(SciCanTest, EveryKindOfLine) {
  CManagedObjectPtr<CTokenAssemblySciCan> assembly(new CTokenAssemblySciCan);
  std::vector<Step> steps = {
      {"HYDRIM C51wd", {"0=false", "0=true", "6=false", "12=HYDRIM C51wd"}},
      {"Geraete # : HY7731", {"1=HY7731", "12=Geraete # : HY7731"}},
      {"10:15 23/05/2011", {"8=23.05.2011 10:15:00", "12=10:15 23/05/2011"}},
      {"10:15 23:05:2011", {"8=23.05.2011 10:15:00", "12=10:15 23:05:2011"}},
      {"CHARGENZAEHL.: 123", {"2=123", "12=CHARGENZAEHL.: 123"}},
      {"UNIVERSAL", {"3=UNIVERSAL", "12=UNIVERSAL"}},
      {"CHARGENZAEHL.: 124", {"2=124", "12=CHARGENZAEHL.: 124"}},
      {"   ", {"12="}},
      {"T1 93 C 00:12:40", {"18=30.12.1899 00:12:40", "12=T1 93 C 00:12:40"}},
      {"PROGR ABGBRCH", {"6=false", "12=PROGR ABGBRCH"}},
      // An abort leaves the cycle failed at its end.
      {"WASSERVERBR 12 L", {"12=WASSERVERBR 12 L", "0=false"}},
      {"HYDRIM C51wd", {"0=false", "0=true", "6=false", "12=HYDRIM C51wd"}},
      {"WASSERVERBR 10 L", {"6=true", "12=WASSERVERBR 10 L", "0=false"}},
  };
  for (const Step& step : steps) EXPECT_EQ(Feed(*assembly, step.line), step.tokens) << step.line;
}

TEST(SciCanTest, APrintoutGivesItsGoldenRecordHoweverItIsCut) {
  GoldenCase printout{MakeParser, ReadFixture(kFolder + "fixtures/scican_cycle.txt"),
                      kFolder + "golden/scican_cycle.dump"};
  std::string record = ExpectGoldenHoweverCut(printout);
  // The end is the start plus the printed duration: 10:15:00 and 00:12:40 make 10:27:40. Property
  // 7 is 1 here and 2 for the failed cycle of the next test.
  EXPECT_NE(record.find("property 4 vt 7 = 5/23/2011 10:15:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 5 vt 7 = 5/23/2011 10:27:40 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_EQ(record.find(DumpedText("after")), std::string::npos);
}

// The run of nines has no line end and no water line follows, so only the time-out can close the
// cycle. The wait of 1200001 is one more than the family's gcsRecordingTimeout of 1200000. The
// cycle counts as failed because the model line had set success to false and nothing raised it.
TEST(SciCanTest, ACutOffPrintoutEndsByItsTimeOutAsAFailedCycle) {
  kelo::parsers::testing::ReplayResult result = kelo::parsers::testing::Replay(
      MakeParser, "HYDRIM C51wd\r\nGeraete # : HY7731\r\n" + std::string(4000, '9'),
      kelo::parsers::testing::ReplayMode::kWhole, 0, 10, 1200001);
  // An assertion that stops the test, since the next line reads the first record and must not do
  // so on an empty list.
  ASSERT_EQ(result.records.size(), 1u);
  EXPECT_NE(result.records[0].find("      property 7 vt 19 = 2\n"), std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::scican
