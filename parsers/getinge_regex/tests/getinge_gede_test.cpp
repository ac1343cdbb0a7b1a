// The GeDe steriliser printout: its lines one at a time against the tokens
// they give, whole printouts against their golden records however they are
// cut, and printouts cut off or garbled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/getinge_regex/getinge_regex_family.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/shell/shell_parser_object.h"

using kelo::parsers::getinge::CParseDataGetingeGeDe;

namespace kelo::parsers::getinge {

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

const std::string kFolder = KELO_SOURCE_DIR "/parsers/getinge_regex/tests/";
const std::string kStars(24, '*');
const std::string kPlus(24, '+');

auto MakeParser = kelo::parsers::regex::testing::MakeParser<kelo::parsers::shell::ParserObject<GeDeFamily>>;

TEST(GetingeGeDeTest, EveryRowOfTheTableCompilesAndEveryKindOfLine) {
  CManagedObjectPtr<CParseDataGetingeGeDe> data(new CParseDataGetingeGeDe);
  EXPECT_EQ(data->GetExpressionCount(), 8u);
  std::vector<Step> steps = {
      {kStars + "\n", {"12=" + kStars, "19=0", "12=" + kStars}},
      {"Machine ID: 4711\n", {"1=4711", "12=Machine ID: 4711"}},
      {"UNIVERSAL 134\n", {"12=UNIVERSAL 134"}},
      {"Datum: 02-25-2011\n",
       {"16=25.02.2011 00:00:00", "20=25.02.2011 00:00:00", "3=UNIVERSAL 134", "12=Datum: 02-25-2011"}},
      {"Zeit: 10:00\n", {"17=30.12.1899 10:00:00", "21=30.12.1899 10:00:00", "12=Zeit: 10:00"}},
      {"Prozess fertig: 10:45\n", {"21=30.12.1899 10:45:00", "6=true", "19=1", "12=Prozess fertig: 10:45"}},
      {"F-kode: 12 10:45\n", {"21=30.12.1899 10:45:00", "7=12", "6=false", "19=1", "12=F-kode: 12 10:45"}},
      {kPlus + "\n", {"12=" + kPlus, "19=0"}},
  };
  for (const Step& step : steps) EXPECT_EQ(FeedData(*data, step.line), step.tokens) << step.line;
}

TEST(GetingeGeDeTest, APrintoutGivesItsGoldenRecordsHoweverItIsCut) {
  GoldenCase printout{MakeParser, ReadFixture(kFolder + "fixtures/gede_cycle.txt"), kFolder + "golden/gede_cycle.dump"};
  printout.records = 2;
  std::string records = ExpectGoldenHoweverCut(printout);
  // NUL bytes between the bytes and an endless line ahead change nothing.
  ExpectNoiseLeavesTheRecords(printout);
  std::size_t second = records.find("----\n");
  ASSERT_NE(second, std::string::npos);
  std::string first_record = records.substr(0, second);
  EXPECT_NE(first_record.find("property 9 vt 8 = UNIVERSAL 134\n"), std::string::npos);
  EXPECT_NE(first_record.find("property 4 vt 7 = 2/25/2011 10:00:00 AM\n"), std::string::npos);
  EXPECT_NE(first_record.find("property 5 vt 7 = 2/25/2011 10:45:00 AM\n"), std::string::npos);
  EXPECT_NE(first_record.find("      property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(records.find("      property 7 vt 19 = 2\n", second), std::string::npos);
  EXPECT_NE(records.find("property 10 vt 8 = 12\n", second), std::string::npos);
  EXPECT_NE(records.find("property 5 vt 7 = 2/26/2011 11:20:00 AM\n", second), std::string::npos);
  EXPECT_EQ(records.find(DumpedText("vorher")), std::string::npos);
}

TEST(GetingeGeDeTest, BadInputGivesARecordAsFarAsTheDataGoesAndNeverASuccess) {
  const std::string rule = kStars + "\r\n";
  const std::string head = rule + "Machine ID: 4711\r\nP1\r\nDatum: 02-25-2011\r\nZeit: 10:00\r\n";
  const BadInputCase cases[] = {
      {"cut off", head, "      property 7 vt 19 = 2\n"},
      {"NUL bytes", head + std::string("Prozess fer\0tig: 10:45\r\n", 24) + rule, "      property 7 vt 19 = 1\n"},
      {"repeated rule", rule + head + "Prozess fertig: 10:45\r\n" + rule, "      property 7 vt 19 = 1\n"},
      {"endless line", head + std::string(100000, 'x') + "\r\nProzess fertig: 10:45\r\n" + rule,
       "      property 7 vt 19 = 1\n"},
  };
  ExpectOneRecordEach(MakeParser, cases, 600001);
}

}  // namespace
}  // namespace kelo::parsers::getinge
