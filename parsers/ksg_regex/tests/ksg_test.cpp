// The KSG printout: its lines one at a time against the tokens they give,
// whole printouts against their golden records however they are cut, and
// printouts cut off or garbled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/ksg_regex/ksg_regex_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"

using kelo::parsers::ksg::CParseDataKsg;

namespace kelo::parsers::ksg {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::BadInputCase;
using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::ExpectOneRecordEach;
using kelo::parsers::regex::testing::FeedData;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::testing::Replay;
using kelo::parsers::testing::ReplayMode;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/ksg_regex/tests/";

// Whole printouts run through the shell's parser object built from KsgFamily, so its settings
// apply here too.
auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<KsgFamily>>;

TEST(KsgTest, EveryRowOfTheTableCompilesAndEveryKindOfLine) {
  CManagedObjectPtr<CParseDataKsg> data(new CParseDataKsg);
  // One expression for each row of the parser's table; a new row changes this number.
  EXPECT_EQ(data->GetExpressionCount(), 7u);
  // Tokens read kind=value: 12 is a stored line, 0 running, 6 succeeded, 1 the device id, 2 the
  // batch and 3 the program name. The steps share one parse data, so their order matters: the
  // maker's line repeats "Sterilisator" from the step before it. Printer escapes vanish, and the
  // brackets of "[C]" become the Latin-1 bytes of two German capitals.
  std::vector<Step> steps = {
      {"Sterilisator\n", {"12=Sterilisator"}},
      {"KSG GmbH\n", {"6=false", "0=false", "0=true", "6=false", "12=Sterilisator", "12=KSG GmbH"}},
      {"S-Nr. 1234\n", {"1=1234", "12=S-Nr. 1234"}},
      {"S/Nr.: 4711\n", {"1=4711", "12=S/Nr.: 4711"}},
      {"Chargennr: 12\n", {"2=12", "12=Chargennr: 12"}},
      {"Programm\n", {"12=Programm"}},
      {"134 Grad \x1BW\x01Universal\n", {"3=134 Grad Universal", "12=134 Grad Universal"}},
      {"\x1B@Temp [C]\n", {"12=Temp \xC4" "C\xDC"}},
      {"Endezeit:\n", {"12=Endezeit:"}},
      {"10:45\n", {"12=10:45", "6=true", "0=false"}},
      {"Programm Abbruch !!\n", {"6=false", "12=Programm Abbruch !!"}},
      {"Timeout\n", {"6=false", "12=Timeout"}},
      {"Endezeit:\n", {"12=Endezeit:"}},
      // Aborted: the end leaves the cycle failed.
      {"11:00\n", {"12=11:00", "0=false"}},
  };
  for (const Step& step : steps) EXPECT_EQ(FeedData(*data, step.line), step.tokens) << step.line;
}

TEST(KsgTest, APrintoutGivesItsGoldenRecordsHoweverItIsCut) {
  GoldenCase printout{MakeParser, ReadFixture(kFolder + "fixtures/ksg_cycle.txt"), kFolder + "golden/ksg_cycle.dump"};
  printout.records = 2;
  // Start and end are stamped from the clock, so it must stand still for every way of cutting to
  // give the same record.
  printout.tick_ms = 0;
  std::string records = ExpectGoldenHoweverCut(printout);
  // The dump separates records with this line; searches that start at its position see only the
  // second record.
  std::size_t second = records.find("----\n");
  ASSERT_NE(second, std::string::npos);
  std::string first_record = records.substr(0, second);
  EXPECT_NE(first_record.find("property 10 vt 8 = 4711\n"), std::string::npos);
  EXPECT_NE(first_record.find("property 9 vt 8 = 134 Grad Universal\n"), std::string::npos);
  EXPECT_NE(first_record.find("      property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(first_record.find(DumpedText("Sterilisator\nKSG GmbH\n")), std::string::npos);
  // A line printed after the end time falls outside the cycle and must reach neither record.
  EXPECT_EQ(records.find(DumpedText("nach dem Zyklus")), std::string::npos);
  EXPECT_NE(records.find(DumpedText("Autoklav\nKSG GmbH\n"), second), std::string::npos);
  // Property 7 is 1 for a cycle that succeeded and 2 for one that failed.
  EXPECT_NE(records.find("      property 7 vt 19 = 2\n", second), std::string::npos);
}

TEST(KsgTest, BadInputGivesARecordAsFarAsTheDataGoesAndNeverASuccess) {
  const std::string head = "KSG GmbH\r\nS/Nr.: 4711\r\n";
  // Without an end time the cycle keeps the failed state set by the maker's line. The NUL case
  // gives its length, 19 bytes, because the string would otherwise stop at the NUL, and its
  // literal is split so that the digits 45 do not join the octal escape.
  const BadInputCase cases[] = {
      {"cut off", head + "Programm\r\n", "      property 7 vt 19 = 2\n"},
      {"NUL bytes", head + std::string("Endezeit:\r\n10:\0" "45\r\n", 19), "      property 7 vt 19 = 1\n"},
      {"endless line", head + std::string(100000, 'x') + "\r\nEndezeit:\r\n10:45\r\n", "      property 7 vt 19 = 1\n"},
  };
  // One more than the family's recording timeout of 1800000, so the cycle that was cut off is
  // closed as well and gives its record.
  ExpectOneRecordEach(MakeParser, cases, 1800001);
  // A second maker's line ends the first cycle as failed and starts another.
  auto repeated = Replay(MakeParser, head + head + "Endezeit:\r\n10:45\r\n", ReplayMode::kWhole, 0, 10, 1800001);
  // The repeated head brings the second maker's line while the first cycle is running; only the
  // second cycle reaches an end time, hence 2 and then 1.
  ASSERT_EQ(repeated.records.size(), 2u);
  EXPECT_NE(repeated.records[0].find("      property 7 vt 19 = 2\n"), std::string::npos);
  EXPECT_NE(repeated.records[1].find("      property 7 vt 19 = 1\n"), std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::ksg
