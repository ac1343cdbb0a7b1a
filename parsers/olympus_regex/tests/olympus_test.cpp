// The Olympus washer printout: its lines one at a time against the tokens
// they give, whole printouts against their golden records however they are
// cut, and printouts cut off or garbled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/olympus_regex/olympus_regex_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"

using kelo::parsers::olympus::CParseDataOlympus;

namespace kelo::parsers::olympus {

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

const std::string kFolder = KELO_SOURCE_DIR "/parsers/olympus_regex/tests/";

auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<OlympusFamily>>;

TEST(OlympusTest, EveryRowOfTheTableCompilesAndEveryKindOfLine) {
  CManagedObjectPtr<CParseDataOlympus> data(new CParseDataOlympus);
  EXPECT_EQ(data->GetExpressionCount(), 4u);
  std::vector<Step> steps = {
      {"12.03.10 SER-NR 4711\n",
       {"0=true", "6=false", "1=4711", "16=12.03.2010 00:00:00", "12=12.03.10 SER-NR 4711"}},
      {"10:02:11 PROGRAMM 1\n", {"3=PROGRAMM 1", "17=30.12.1899 10:02:11", "12=10:02:11 PROGRAMM 1"}},
      {"10:05:00 REINIGUNG\n", {"12=10:05:00 REINIGUNG"}},
      {"10:30:00 ENDSPUELUNG\n", {"12=10:30:00 ENDSPUELUNG"}},
      {"10:30:00 PENDEL\n", {"12=10:30:00 PENDEL"}},
      {"10:47:59 ENDE\n", {"21=30.12.1899 10:47:59", "12=10:47:59 ENDE", "6=true", "0=false"}},
      // Without a serial: no cycle, but the date and the line count.
      {"12.03.10 SER-NR\n", {"16=12.03.2010 00:00:00", "12=12.03.10 SER-NR"}},
      {"11:00:00 FIN DU CYCLE\n", {"21=30.12.1899 11:00:00", "12=11:00:00 FIN DU CYCLE", "6=true", "0=false"}},
      // The end line counts no line: the next timed line is the first.
      {"11:01:00 PROGRAMME\n", {"3=PROGRAMME", "17=30.12.1899 11:01:00", "12=11:01:00 PROGRAMME"}},
      {"11:02:00 PROGRAMME\n", {"12=11:02:00 PROGRAMME"}},
  };
  for (const Step& step : steps) EXPECT_EQ(FeedData(*data, step.line), step.tokens) << step.line;
}

TEST(OlympusTest, APrintoutGivesItsGoldenRecordsHoweverItIsCut) {
  GoldenCase printout{MakeParser, ReadFixture(kFolder + "fixtures/olympus_cycle.txt"),
                      kFolder + "golden/olympus_cycle.dump"};
  printout.records = 2;
  printout.finish_ms = 1200001;
  // The cycle cut off ends at its time-out, by the clock.
  printout.tick_ms = 0;
  std::string records = ExpectGoldenHoweverCut(printout);
  // NUL bytes between the bytes and an endless line ahead change nothing.
  ExpectNoiseLeavesTheRecords(printout);
  std::size_t second = records.find("----\n");
  ASSERT_NE(second, std::string::npos);
  std::string first_record = records.substr(0, second);
  EXPECT_NE(first_record.find("property 9 vt 8 = PROGRAMM 1\n"), std::string::npos);
  EXPECT_NE(first_record.find("property 4 vt 7 = 3/12/2010 10:02:11 AM\n"), std::string::npos);
  EXPECT_NE(first_record.find("property 5 vt 7 = 3/12/2010 10:47:59 AM\n"), std::string::npos);
  EXPECT_NE(first_record.find("      property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(first_record.find(DumpedText("ENDSPUELUNG")), std::string::npos);
  // Cut off after its second timed line: timed out, not good.
  EXPECT_NE(records.find("      property 7 vt 19 = 2\n", second), std::string::npos);
  EXPECT_EQ(records.find(DumpedText("vorher")), std::string::npos);
}

TEST(OlympusTest, BadInputGivesARecordAsFarAsTheDataGoesAndNeverASuccess) {
  const std::string head = "12.03.10 SER-NR 4711\r\n10:02:11 PROGRAMM 1\r\n";
  const BadInputCase cases[] = {
      {"cut off", head, "      property 7 vt 19 = 2\n"},
      {"NUL bytes", head + std::string("10:47:59 EN\0DE\r\n", 16), "      property 7 vt 19 = 1\n"},
      {"repeated header", head + head + "10:47:59 ENDE\r\n", "      property 7 vt 19 = 1\n"},
      {"endless line", head + std::string(100000, 'x') + "\r\n10:47:59 ENDE\r\n", "      property 7 vt 19 = 1\n"},
  };
  ExpectOneRecordEach(MakeParser, cases, 1200001);
}

}  // namespace
}  // namespace kelo::parsers::olympus
