// The Webeco printout: its lines one at a time against the tokens they
// give, the unit cut at the printer's width, whole printouts against their
// golden records however they are cut, and printouts cut off or garbled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/webeco_regex/webeco_regex_family.h"
#include "parsers/shell/shell_parser_object.h"

using kelo::parsers::webeco::CParseDataWebeco;

namespace kelo::parsers::webeco {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::BadInputCase;
using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::ExpectOneRecordEach;
using kelo::parsers::regex::testing::FeedData;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::regex::testing::Tokens;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::testing::Replay;
using kelo::parsers::testing::ReplayMode;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/webeco_regex/tests/";
const std::string kRow(24, '*');

auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<WebecoFamily>>;

// One object takes the lines in order, so its state carries over: the box top sets the count of
// asterisk rows to 0, and of the six rows only the fifth adds 0=false. The first line is one dash
// short of a border and therefore gives plain text.
TEST(WebecoTest, EveryRowOfTheTableCompilesAndEveryKindOfLine) {
  CManagedObjectPtr<CParseDataWebeco> data(new CParseDataWebeco);
  // One for each row of kRows; a row added there changes this number.
  EXPECT_EQ(data->GetExpressionCount(), 10u);
  // Each token reads id=value, in the order of emission, with 12 as the line's text. A time
  // without a date falls on 30.12.1899, day zero of the OLE date.
  std::vector<Step> steps = {
      {"+---------------------+\n", {"12=+---------------------+"}},
      {"+----------------------+\n", {"0=true", "6=false", "12=+----------------------+"}},
      {"| Ger\x84tenummer : 0815\n", {"1=0815", "12=| Ger\xE4tenummer : 0815"}},
      {"| Chargennummer : 12\n", {"2=12", "12=| Chargennummer : 12"}},
      {"| Prog. : 3\n", {"3=3", "12=| Prog. : 3"}},
      {"| Datum: 24.12.10\n", {"16=24.12.2010 00:00:00", "20=24.12.2010 00:00:00", "12=| Datum: 24.12.10"}},
      {"10:45 Ende\n", {"11=30.12.1899 10:45:00", "12=10:45 Ende"}},
      {"** STERILISATION **\n", {"12=** STERILISATION **"}},
      {"St\x94rungsfreier Betrieb\n", {"6=true", "12=St\xF6rungsfreier Betrieb"}},
      {kRow + "\n", {"12=" + kRow}},
      {kRow + "\n", {"12=" + kRow}},
      {kRow + "\n", {"12=" + kRow}},
      {kRow + "\n", {"12=" + kRow}},
      {kRow + "\n", {"12=" + kRow, "0=false"}},
      {kRow + "\n", {"12=" + kRow}},
      // 30 characters: two units, 24 and 6.
      {std::string(24, 'a') + "bbbbbb\n", {"12=" + std::string(24, 'a'), "12=bbbbbb"}},
  };
  for (const Step& step : steps) EXPECT_EQ(FeedData(*data, step.line), step.tokens) << step.line;
  // Text without a line end waits until it exceeds the width.
  EXPECT_EQ(FeedData(*data, std::string(24, 'c')), Tokens{});
  // The 25th character pushes out the first 24 as a unit; the d itself goes on waiting.
  EXPECT_EQ(FeedData(*data, "d"), Tokens{"12=" + std::string(24, 'c')});
}

TEST(WebecoTest, APrintoutGivesItsGoldenRecordHoweverItIsCut) {
  GoldenCase printout{MakeParser, ReadFixture(kFolder + "fixtures/webeco_cycle.txt"),
                      kFolder + "golden/webeco_cycle.dump"};
  std::string record = ExpectGoldenHoweverCut(printout);
  // A dump line gives the property, its variant type (8 text, 7 date, 19 unsigned long) and its
  // value. Properties 4 and 5 share one date and differ in the time.
  EXPECT_NE(record.find("property 10 vt 8 = 0815\n"), std::string::npos);
  EXPECT_NE(record.find("property 9 vt 8 = 3\n"), std::string::npos);
  EXPECT_NE(record.find("property 4 vt 7 = 12/24/2010 10:00:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 5 vt 7 = 12/24/2010 10:45:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("      property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(record.find(DumpedText("** STERILISATION **")), std::string::npos);
}

TEST(WebecoTest, BadInputGivesARecordAsFarAsTheDataGoesAndNeverASuccess) {
  const std::string head = "+----------------------+\r\n| Datum : 24.12.10\r\n10:00 Start\r\n";
  // Five rows, as many as kClosingRow asks for to end the cycle.
  const std::string rows = kRow + "\r\n" + kRow + "\r\n" + kRow + "\r\n" + kRow + "\r\n" + kRow + "\r\n";
  // Property 7 is 2 just for the cut-off printout, which has neither a success line nor asterisk
  // rows. The NUL case passes the length 17, since a string built from the literal alone would
  // stop at the NUL. The endless line makes 4166 units of 24 characters and leaves 16.
  const BadInputCase cases[] = {
      {"cut off", head, "      property 7 vt 19 = 2\n"},
      {"NUL bytes", head + std::string("Test \0bestanden\r\n", 17) + rows, "      property 7 vt 19 = 1\n"},
      {"repeated header", head + head + "Test bestanden\r\n" + rows, "      property 7 vt 19 = 1\n"},
      {"endless line", head + std::string(100000, 'x') + "\r\nTest bestanden\r\n" + rows,
       "      property 7 vt 19 = 1\n"},
  };
  // One more than the recording timeout of 2400000 in WebecoFamily, so that the cut-off printout,
  // which has no closing row, must give its record too.
  ExpectOneRecordEach(MakeParser, cases, 2400001);
}

}  // namespace
}  // namespace kelo::parsers::webeco
