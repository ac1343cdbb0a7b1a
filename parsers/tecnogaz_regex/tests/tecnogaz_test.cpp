// The TecnoGaz printout: its lines one at a time against the tokens they
// give, whole printouts against their golden records however they are cut,
// and printouts cut off or garbled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/tecnogaz_regex/tecnogaz_regex_family.h"
#include "parsers/shell/shell_parser_object.h"

using kelo::parsers::tecnogaz::CParseDataTecnoGaz;

namespace kelo::parsers::tecnogaz {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::BadInputCase;
using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::ExpectNoiseLeavesTheRecords;
using kelo::parsers::regex::testing::ExpectOneRecordEach;
using kelo::parsers::regex::testing::FeedData;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::SensorsPreparer;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::testing::Replay;
using kelo::parsers::testing::ReplayMode;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/tecnogaz_regex/tests/";

// The later tests run the whole parser object built from TecnoGazFamily; the first one drives
// CParseDataTecnoGaz alone, line by line.
auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<TecnoGazFamily>>;

// Token texts name a sensor by its identifier, so kT is "Sensor01=" and kP "Sensor02=".
const std::string kT = std::string(kTemperature) + "=";
const std::string kP = std::string(kPressure) + "=";

TEST(TecnoGazTest, EveryRowOfTheTableCompilesAndEveryKindOfLine) {
  CManagedObjectPtr<CParseDataTecnoGaz> data(new CParseDataTecnoGaz);
  EXPECT_EQ(data->GetExpressionCount(), 16u);
  // The order of the steps matters, because one data object takes them all and holds the header
  // block from line to line. PRION matches no kind, so it is added to both the serial number and
  // the program, and the empty line brings out "12 345 PRION" and "134 C PRION" ahead of its own
  // text. A sample scales its values: 134.5 degrees becomes 1345 tenths, and the relative pressure
  // +1.000 becomes (1.000 + 1) * 1000 = 2000 mbar absolute. A time without a date falls on
  // 30.12.1899, day zero of an OLE date.
  std::vector<Step> steps = {
      {"- - - - - - - - - - - -\n", {"12=- - - - - - - - - - - - 19=0"}},
      // The block waits for a line of another kind.
      {"Serial Nr : 12  345\n", {"12=Serial Nr : 12  345"}},
      {"Program : 134 C\n", {"12=Program : 134 C"}},
      {"PRION\n", {"12=PRION"}},
      {"\n", {"1=12 345 PRION 3=134 C PRION", "12="}},
      {"Date : 25/12/2010\n", {"16=25.12.2010 00:00:00", "12=Date : 25/12/2010"}},
      {"N\xF8 Serial : 77\n", {"12=N\xF8 Serial : 77"}},
      {"Cycle Nr. 42\n", {"2=42 19=1", "1=77", "12=Cycle Nr. 42"}},
      {"Operator :\n", {"19=1", "12=Operator :"}},
      {"10:15:30 134.5 +1.000\n", {"11=30.12.1899 10:15:30 " + kT + "1345 " + kP + "2000", "12=10:15:30 134.5 +1.000"}},
      {"10:15:30 121.0 -0.500\n", {"11=30.12.1899 10:15:30 " + kT + "1210 " + kP + "500", "12=10:15:30 121.0 -0.500"}},
      // A sample while a header block is held hands the block on first.
      {"Program : 121 C\n", {"12=Program : 121 C"}},
      {"11:00:00 100.0 +0.100\n",
       {"3=121 C", "11=30.12.1899 11:00:00 " + kT + "1000 " + kP + "1100", "12=11:00:00 100.0 +0.100"}},
      {"STERILISATION\n", {"5=4", "12=STERILISATION"}},
      {"DRYING\n", {"5=5", "12=DRYING"}},
      {"HOLD VACUUM\n", {"5=6", "12=HOLD VACUUM"}},
      {"Time : 10:30:00\n", {"11=30.12.1899 10:30:00", "12=Time : 10:30:00"}},
      {"A012 DOOR OPEN\n", {"6=false 7=A012", "12=A012 DOOR OPEN"}},
      {"END OF CYCLE OK\n", {"6=true", "12=END OF CYCLE OK"}},
      {"St\x9arile\n", {"12=St\xE9rile"}},
  };
  // The line is streamed into the message so that a failure names its step; a wrong step can also
  // upset those after it, as they share the held block.
  for (const Step& step : steps) EXPECT_EQ(FeedData(*data, step.line), step.tokens) << step.line;
}

TEST(TecnoGazTest, APrintoutGivesItsGoldenRecordHoweverItIsCut) {
  GoldenCase printout{MakeParser, ReadFixture(kFolder + "fixtures/tecnogaz_cycle.txt"),
                      kFolder + "golden/tecnogaz_cycle.dump"};
  // The sensors of the family table are set up before the replay, since samples are placed under
  // their identifiers.
  printout.prepare = SensorsPreparer(kSensors);
  std::string record = ExpectGoldenHoweverCut(printout);
  // NUL bytes between the bytes and an endless line ahead change nothing.
  ExpectNoiseLeavesTheRecords(printout);
  // The golden comparison covers the whole record; these checks spell out the values that matter,
  // so that a regenerated golden file can't lose them unnoticed.
  EXPECT_NE(record.find("property 10 vt 8 = 12 345 PRION\n"), std::string::npos);
  EXPECT_NE(record.find("property 9 vt 8 = 134 C PRION\n"), std::string::npos);
  // The device prints the day first, the dump writes the month first.
  EXPECT_NE(record.find("property 4 vt 7 = 12/25/2010 10:15:30 AM\n"), std::string::npos);
  EXPECT_NE(record.find("      property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(record.find("property 4 vt 19 = 6\n"), std::string::npos);
  // The accented letter arrives as byte 0x9A in the line test above and must come out as 0xE9.
  EXPECT_NE(record.find(DumpedText("St\xE9rile")), std::string::npos);
}

// The alarm fails the cycle; the header block held when a sample line
// comes is handed on, not lost.
TEST(TecnoGazTest, AnAlarmFailsTheCycleAndASampleKeepsTheHeaderBlock) {
  const std::string rule = "- - - - - - - - - - - -\r\n";
  // The program line is still held when the sample line comes, with no line of another kind
  // between them. The alarm then has to give outcome 2, where a completed cycle gives 1.
  auto result = Replay(MakeParser,
                       rule + "Date : 26/12/2010\r\nTime : 11:00:00\r\nProgram : 121 C\r\n11:00:00 100.0 +0.100\r\n"
                              "Cycle Nr. 43\r\nA012 DOOR OPEN\r\n" + rule,
                       ReplayMode::kWhole, 0, 10, 0, SensorsPreparer(kSensors));
  ASSERT_EQ(result.records.size(), 1u);
  EXPECT_NE(result.records[0].find("      property 7 vt 19 = 2\n"), std::string::npos);
  EXPECT_NE(result.records[0].find("property 10 vt 8 = A012\n"), std::string::npos);
  EXPECT_NE(result.records[0].find("property 9 vt 8 = 121 C\n"), std::string::npos);
}

TEST(TecnoGazTest, BadInputGivesARecordAsFarAsTheDataGoesAndNeverASuccess) {
  const std::string rule = "- - - - - - - - - - - -\r\n";
  const std::string head = rule + "Serial Nr : 5\r\nCycle Nr. 1\r\n";
  // A cycle with neither an end line nor a closing rule gives outcome 2; the other three contain
  // END OF CYCLE OK and give 1 despite the damage around it. The NUL case passes its length, 18,
  // because a string built from the bare literal would stop at the NUL after "END OF ".
  const BadInputCase cases[] = {
      {"cut off", head + "10:15:30 134.5 +1.000\r\n", "      property 7 vt 19 = 2\n"},
      {"NUL bytes", head + std::string("END OF \0CYCLE OK\r\n", 18) + rule, "      property 7 vt 19 = 1\n"},
      {"out of range", head + "10:15:30 999.9 +9.999\r\nEND OF CYCLE OK\r\n" + rule, "      property 7 vt 19 = 1\n"},
      {"endless line", head + std::string(100000, 'x') + "\r\nEND OF CYCLE OK\r\n" + rule,
       "      property 7 vt 19 = 1\n"},
  };
  // 1200001 is one more than the 1200000 that TecnoGazFamily sets for both of its timeouts.
  ExpectOneRecordEach(MakeParser, cases, 1200001, SensorsPreparer(kSensors));
}

}  // namespace
}  // namespace kelo::parsers::tecnogaz
