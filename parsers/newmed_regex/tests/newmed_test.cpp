// The NewMed printout: its lines one at a time against the tokens they
// give, whole printouts against their golden records however they are cut,
// and printouts cut off or garbled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/newmed_regex/newmed_regex_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"

using kelo::parsers::newmed::CParseDataNewMed;

namespace kelo::parsers::newmed {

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

const std::string kFolder = KELO_SOURCE_DIR "/parsers/newmed_regex/tests/";
// The 23 colons are just what the rule row asks for.
const std::string kRule(23, ':');

auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<NewMedFamily>>;

// All steps feed the same object, so the pending name and the alarm flag pass from one step to the
// next and the order of the steps is part of the test.
TEST(NewMedTest, EveryRowOfTheTableCompilesAndEveryKindOfLine) {
  CManagedObjectPtr<CParseDataNewMed> data(new CParseDataNewMed);
  // One for each row of kRows; a new row has to be counted here too.
  EXPECT_EQ(data->GetExpressionCount(), 11u);
  // "ZYKLUS:" gives only its text because the labels are matched with their case: had it counted
  // as a program label, the date line after it would also have given a program name. A bare "AL"
  // raises no alarm, as the first "OPERATOR:" after it still reports success. After "AL 12" the
  // signature gives only its marker, until the next rule lets a signature succeed again.
  std::vector<Step> steps = {
      {kRule + "\n", {"12=" + kRule, "19=0"}},
      {"S/N: 1234\n", {"1=1234", "12=S/N: 1234"}},
      {"C/N: 0042\n", {"2=0042", "12=C/N: 0042"}},
      {"CYCLE:\n", {"12=CYCLE:"}},
      {"UNIVERSAL 134\n", {"3=UNIVERSAL 134", "12=UNIVERSAL 134"}},
      {"Zyklus: B 134\n", {"3=B 134", "12=Zyklus: B 134"}},
      {"ZYKLUS:\n", {"12=ZYKLUS:"}},
      {"Datum: 03:11:2010\n", {"16=03.11.2010 00:00:00", "20=03.11.2010 00:00:00", "12=Datum: 03:11:2010"}},
      {"HOUR: 10:00:00\n", {"11=30.12.1899 10:00:00", "12=HOUR: 10:00:00"}},
      {"10:05:00 STERIL\n", {"11=30.12.1899 10:05:00", "12=10:05:00 STERIL"}},
      {"AL\n", {"12=AL"}},
      {"Zyklusende: OK\n", {"7=OK", "12=Zyklusende: OK"}},
      {"OPERATOR:\n", {"6=true", "19=1", "12=OPERATOR:"}},
      {"AL 12\n", {"7=AL: 12", "6=false", "19=1", "12=AL 12"}},
      // The signature after an alarm leaves the cycle failed.
      {"Bediener:\n", {"19=1", "12=Bediener:"}},
      {kRule + "\n", {"12=" + kRule, "19=0"}},
      {"Bediener:\n", {"6=true", "19=1", "12=Bediener:"}},
  };
  for (const Step& step : steps) EXPECT_EQ(FeedData(*data, step.line), step.tokens) << step.line;
}

TEST(NewMedTest, APrintoutGivesItsGoldenRecordsHoweverItIsCut) {
  GoldenCase printout{MakeParser, ReadFixture(kFolder + "fixtures/newmed_cycle.txt"),
                      kFolder + "golden/newmed_cycle.dump"};
  printout.records = 2;
  std::string records = ExpectGoldenHoweverCut(printout);
  // NUL bytes between the bytes and an endless line ahead change nothing.
  ExpectNoiseLeavesTheRecords(printout);
  std::size_t second = records.find("----\n");
  // Has to stop the test: with npos, substr would return the whole dump and the checks on the
  // first record could be met by the second.
  ASSERT_NE(second, std::string::npos);
  std::string first_record = records.substr(0, second);
  EXPECT_NE(first_record.find("property 9 vt 8 = UNIVERSAL 134\n"), std::string::npos);
  // The dump writes the month first, so this is 3 November.
  EXPECT_NE(first_record.find("property 4 vt 7 = 11/3/2010 10:00:00 AM\n"), std::string::npos);
  EXPECT_NE(first_record.find("property 5 vt 7 = 11/3/2010 10:20:00 AM\n"), std::string::npos);
  // The first record is the failed one and the second, checked next from the separator on, the
  // successful one.
  EXPECT_NE(first_record.find("      property 7 vt 19 = 2\n"), std::string::npos);
  EXPECT_NE(records.find("      property 7 vt 19 = 1\n", second), std::string::npos);
  EXPECT_NE(records.find("property 9 vt 8 = B 134\n", second), std::string::npos);
}

TEST(NewMedTest, BadInputGivesARecordAsFarAsTheDataGoesAndNeverASuccess) {
  const std::string rule = kRule + "\r\n";
  const std::string head = rule + "S/N: 1234\r\nDATE: 03:11:2010\r\n";
  // In the cut off case no line reports success or failure, and the record still counts as failed.
  // The length 12 keeps the text after the NUL, where a plain literal would end at "OPERA"; the
  // signature is recognised all the same. In the repeated rule case head brings its own rule, so
  // two stand in a row and still make one record.
  const BadInputCase cases[] = {
      {"cut off", head + "10:05:00 STERIL\r\n", "      property 7 vt 19 = 2\n"},
      {"NUL bytes", head + std::string("OPERA\0TOR:\r\n", 12) + rule, "      property 7 vt 19 = 1\n"},
      {"repeated rule", rule + head + "OPERATOR:\r\n" + rule, "      property 7 vt 19 = 1\n"},
      {"endless line", head + std::string(100000, 'x') + "\r\nOPERATOR:\r\n" + rule, "      property 7 vt 19 = 1\n"},
  };
  // One more than the gcsRecordingTimeout of 1200000 in NewMedFamily, so the two values belong
  // together.
  ExpectOneRecordEach(MakeParser, cases, 1200001);
}

}  // namespace
}  // namespace kelo::parsers::newmed
