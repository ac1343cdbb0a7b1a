// The DAC Universal touch text log: its lines one at a time against the
// tokens they give, and a whole log against its golden record however it
// is cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/expression_table_check.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/sirona_dactouchtext/sirona_dactouchtext_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/sirona_dactouchtext/dac_touch_text_expressions.h"
#include "parsers/sirona_dactouchtext/token_assembly_dac_touch_text.h"

using kelo::parsers::dac_touch_text::CTokenAssemblySironaDacTouchText;

namespace kelo::parsers::dac_touch_text {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::Feed;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

// The path is joined from adjacent literals, so KELO_SOURCE_DIR has to be a string literal.
const std::string kFolder = KELO_SOURCE_DIR "/parsers/sirona_dactouchtext/tests/";

// The replay tests run the parser built from DacTouchTextFamily; CComParserSironaDacTouchText and
// its config take no part in them.
auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<DacTouchTextFamily>>;

// To the C++ compiler the patterns are plain strings, so a malformed one shows only when the regex
// is built.
TEST(SironaDacTouchTextTest, EveryRowOfTheTableCompiles) {
  kelo::parsers::regex::testing::ExpectEveryRowCompiles<CTokenAssemblySironaDacTouchText>(Expressions());
}

TEST(SironaDacTouchTextTest, TheLinesOfALog) {
  CManagedObjectPtr<CTokenAssemblySironaDacTouchText> assembly(new CTokenAssemblySironaDacTouchText);
  // Tokens are written as number=value in the order they are emitted. For a cycle-end line group 2
  // comes first (7 and 6), then group 1 (21), then group 0 (29 and 12). Token 12 shows the
  // conversion from code page 850: byte 0x84 goes in and 0xE4 comes out.
  std::vector<Step> steps = {
      {"DAC Universal (Touch) ", {"0=false", "0=true", "6=false", "12=DAC Universal (Touch)"}},
      {"Datum (TT.MM.JJJJ)  05.03.2021", {"16=05.03.2021 00:00:00", "12=Datum (TT.MM.JJJJ)  05.03.2021"}},
      // The month comes first in the Italian label only.
      {"Data (MM/GG/AAAA) 05.03.2021", {"16=05.03.2021 00:00:00", "12=Data (MM/GG/AAAA) 05.03.2021"}},
      {"Dato (DD-MM-\x8F\x8F\x8F\x8F) 06.03.2021", {"16=06.03.2021 00:00:00", "12=Dato (DD-MM-\xC5\xC5\xC5\xC5) 06.03.2021"}},
      {"Zeit (24 Std.)  10:30:00", {"17=30.12.1899 10:30:00", "12=Zeit (24 Std.)  10:30:00"}},
      {"N\xF8 s\x82rie appareil 77", {"1=77", "12=N\xB0 s\xE9rie appareil 77"}},
      {"Serien-Nr. Ger\x84t  123456", {"1=123456", "12=Serien-Nr. Ger\xE4t  123456"}},
      {"Zyklus  42", {"2=42", "12=Zyklus  42"}},
      {"Programm  Universal 1", {"3=Universal 1", "12=Programm  Universal 1"}},
      {"Reinigung  10:35:12  ok", {"21=30.12.1899 10:35:12", "12=Reinigung  10:35:12  ok"}},
      {"Zyklusende  10:42:17  Error 12",
       {"7=Error 12", "6=false", "21=30.12.1899 10:42:17", "29=5000", "12=Zyklusende  10:42:17  Error 12"}},
      {"Cycle end 10:42:17 ok", {"7=ok", "6=false", "21=30.12.1899 10:42:17", "29=5000", "12=Cycle end 10:42:17 ok"}},
      {"Cycle end 10:42:17 OK ", {"7=OK", "6=false", "21=30.12.1899 10:42:17", "29=5000", "12=Cycle end 10:42:17 OK"}},
      {"Cycle end 10:42:17 OK", {"7=OK", "6=true", "21=30.12.1899 10:42:17", "29=5000", "12=Cycle end 10:42:17 OK"}},
  };
  // One assembly takes all the steps in turn, so a line's tokens must not depend on the lines
  // before it. The line is printed on a failure to tell which step it was.
  for (const Step& step : steps) EXPECT_EQ(Feed(*assembly, step.line), step.tokens) << step.line;
}

TEST(SironaDacTouchTextTest, ALogGivesItsGoldenRecordHoweverItIsCut) {
  // 5001 is one more than the 5000 that the cycle-end line emits as tvkTimeout; raise it if that
  // timeout grows.
  GoldenCase log{MakeParser, ReadFixture(kFolder + "fixtures/dac_touch_text_log.txt"),
                 kFolder + "golden/dac_touch_text_log.dump", 5001};
  std::string record = ExpectGoldenHoweverCut(log);
  EXPECT_NE(record.find("property 4 vt 7 = 3/5/2021 10:30:00 AM\n"), std::string::npos);
  // The end token carries only a time, on the zero date 30.12.1899, so the day in this property
  // has to come from the log's date line.
  EXPECT_NE(record.find("property 5 vt 7 = 3/5/2021 10:42:17 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(record.find("property 9 vt 8 = Universal 1\n"), std::string::npos);
  // The NUL ended the line before the cycle-end line.
  EXPECT_NE(record.find(DumpedText("10:35:12  ok\nZyklusende")), std::string::npos);
}

// The header sets tvkSucceeded to false and only a cycle-end line can set it to true, so a record
// without that line keeps the failure: property 7 is 2 here and 1 for a whole log.
TEST(SironaDacTouchTextTest, ALogWithoutItsCycleEndLineIsNoSuccess) {
  std::string log = ReadFixture(kFolder + "fixtures/dac_touch_text_log.txt");
  // The long run of letters replaces everything from the cycle-end line on and fits only the last
  // row of the table. The complete log that follows brings a new header, whose tvkRunning false
  // closes the first record.
  std::string cut = log.substr(0, log.find("Zyklusende")) + std::string(6000, 'z');
  kelo::parsers::testing::ReplayResult result = kelo::parsers::testing::Replay(
      MakeParser, cut + "\r\n" + log, kelo::parsers::testing::ReplayMode::kWhole, 0, 10, 5001);
  // This must be an ASSERT, as the lines below index both records.
  ASSERT_EQ(result.records.size(), 2u);
  EXPECT_NE(result.records[0].find("property 7 vt 19 = 2\n"), std::string::npos);
  EXPECT_NE(result.records[0].find("property 12 vt 19 = 42\n"), std::string::npos);
  EXPECT_NE(result.records[1].find("property 7 vt 19 = 1\n"), std::string::npos);
}

TEST(SironaDacTouchTextTest, ARepeatedHeaderStartsAfreshAndACutOffLogEndsCancelled) {
  GoldenCase log{MakeParser, ReadFixture(kFolder + "fixtures/dac_touch_text_log.txt"),
                 kFolder + "golden/dac_touch_text_log.dump", 5001};
  // The size is that of the header line with its CR and LF, 23 bytes, which is the part of the log
  // that gets repeated.
  kelo::parsers::regex::testing::ExpectRepeatedOpeningStartsAfresh(log, std::string("DAC Universal (Touch)\r\n").size());
  // 1200001 is one more than the family's gcsRecordingTimeout of 1200000 and has to stay above it.
  kelo::parsers::regex::testing::ExpectCutOffEndsCancelled(log, 1200001);
}

}  // namespace
}  // namespace kelo::parsers::dac_touch_text
