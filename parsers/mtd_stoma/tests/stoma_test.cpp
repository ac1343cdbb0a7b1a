// The MTD Stoma printout: its lines one at a time against the tokens they
// give, whole printouts against their golden records however they are cut,
// and printouts cut off or garbled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/mtd_stoma/mtd_stoma_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"

using kelo::parsers::stoma::CParseDataStoma;

namespace kelo::parsers::stoma {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::BadInputCase;
using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::ExpectNoiseLeavesTheRecords;
using kelo::parsers::regex::testing::ExpectOneRecordEach;
using kelo::parsers::regex::testing::FeedData;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::testing::Replay;
using kelo::parsers::testing::ReplayMode;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/mtd_stoma/tests/";

auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<StomaFamily>>;

// All steps feed the same object, so each one depends on the lines before it: a step added or
// moved just ahead of a date line changes the program name expected there.
TEST(StomaTest, EveryRowOfTheTableCompilesAndEveryKindOfLine) {
  CManagedObjectPtr<CParseDataStoma> data(new CParseDataStoma);
  // One for each row of kRows; a new row has to be counted here too.
  EXPECT_EQ(data->GetExpressionCount(), 9u);
  const std::string rule(22, '_');
  // The second date line shows the history at work: the two lines before it, the pressure line and
  // "erfolgreich beendet", become the program name although neither is one, and its unreadable
  // date gives an empty value. In the pressure line the literal is split after \x82, since the hex
  // escape would otherwise swallow the following digit 1.
  std::vector<Step> steps = {
      {rule + "\n", {"0=true", "6=false", "12=" + rule}},
      {"Universal\n", {"12=Universal"}},
      {"134 C\n", {"12=134 C"}},
      {"Datum: 01.02.2011\n", {"3=Universal - 134 C", "16=01.02.2011 00:00:00", "12=Datum: 01.02.2011"}},
      {"Zeit: 10:15:00\n", {"17=30.12.1899 10:15:00", "12=Zeit: 10:15:00"}},
      // Row 4 comes before row 5.
      {"Charge Nr.: 12\n", {"2=12", "12=Charge Nr.: 12"}},
      {"Nr.: 4711\n", {"1=4711", "12=Nr.: 4711"}},
      {"2\x82" "1 bar 134 C 05:00\n", {"18=30.12.1899 00:05:00", "12=2,1 bar 134 C 05:00"}},
      {"erfolgreich beendet\n", {"6=true", "12=erfolgreich beendet"}},
      {"Datum: kein Datum\n", {"3=2,1 bar 134 C 05:00 - erfolgreich beendet", "16=empty", "12=Datum: kein Datum"}},
      // Stored once, then the end.
      {std::string(22, '=') + "\n", {"12=" + std::string(22, '='), "0=false"}},
  };
  for (const Step& step : steps) EXPECT_EQ(FeedData(*data, step.line), step.tokens) << step.line;
}

TEST(StomaTest, APrintoutGivesItsGoldenRecordsHoweverItIsCut) {
  GoldenCase printout{MakeParser, ReadFixture(kFolder + "fixtures/stoma_cycle.txt"),
                      kFolder + "golden/stoma_cycle.dump"};
  printout.records = 2;
  std::string records = ExpectGoldenHoweverCut(printout);
  // NUL bytes between the bytes and an endless line ahead change nothing.
  ExpectNoiseLeavesTheRecords(printout);
  // The first separator ends the first record; searches that start from it see only what follows.
  std::size_t second = records.find("----\n");
  // Has to stop the test: with npos, substr would return the whole dump and the checks on the
  // first record could be met by the second.
  ASSERT_NE(second, std::string::npos);
  std::string first_record = records.substr(0, second);
  EXPECT_NE(first_record.find("property 9 vt 8 = Universal - 134 C\n"), std::string::npos);
  // The dump writes the month first, so this is 1 February, printed as 01.02.2011 and read day
  // first.
  EXPECT_NE(first_record.find("property 4 vt 7 = 2/1/2011 10:15:00 AM\n"), std::string::npos);
  // The end is not printed but derived: 10:15:00 plus the printed duration of 05:00.
  EXPECT_NE(first_record.find("property 5 vt 7 = 2/1/2011 10:20:00 AM\n"), std::string::npos);
  EXPECT_NE(first_record.find("      property 7 vt 19 = 1\n"), std::string::npos);
  // No 'erfolgreich beendet': failed.
  EXPECT_NE(records.find("      property 7 vt 19 = 2\n", second), std::string::npos);
  EXPECT_NE(records.find("property 9 vt 8 = Instrumente\n", second), std::string::npos);
  EXPECT_EQ(records.find(DumpedText("Vorlauf")), std::string::npos);
}

TEST(StomaTest, BadInputGivesARecordAsFarAsTheDataGoesAndNeverASuccess) {
  const std::string rule = std::string(22, '_') + "\r\n";
  const std::string end = std::string(22, '=') + "\r\n";
  // The cut off case has no closing rule and stays failed, as the opening rule set it. In the NUL
  // case the length 12 is given because a plain literal would end at the NUL, and the literal is
  // split because \011 would be read as one octal escape. Its record still holds 4711, so the NUL
  // is dropped and the digits join up. Two opening rules in a row still make one record.
  const BadInputCase cases[] = {
      {"cut off", rule + "Universal\r\nDatum: 01.02.2011\r\n", "      property 7 vt 19 = 2\n"},
      {"NUL bytes", rule + std::string("Nr.: 47\0" "11\r\n", 12) + end, "property 10 vt 8 = 4711\n"},
      {"repeated rule", rule + rule + "erfolgreich beendet\r\n" + end, "      property 7 vt 19 = 1\n"},
      {"endless line", rule + std::string(100000, 'x') + "\r\nerfolgreich beendet\r\n" + end,
       "      property 7 vt 19 = 1\n"},
  };
  // One more than the gcsRecordingTimeout of 1800000 in StomaFamily, so the two values belong
  // together.
  ExpectOneRecordEach(MakeParser, cases, 1800001);
}

}  // namespace
}  // namespace kelo::parsers::stoma
