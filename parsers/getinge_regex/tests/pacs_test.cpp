// The Getinge Pacs printout: its lines one at a time against the tokens they
// give, the sample lines kept as text per device variant, lines too long for
// an unbounded search, a printout against its golden record however it is
// cut, and a printout that breaks off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/getinge_regex/getinge_regex_family.h"
#include "parsers/getinge_regex/getinge_sensors.h"
#include "parsers/getinge_regex/pacs_expressions.h"
#include "parsers/getinge_regex/token_assembly_pacs.h"
#include "parsers/regex_module/testing/expression_table_check.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/shell/shell_parser_object.h"

using kelo::parsers::getinge::CTokenAssemblyPacs;

namespace kelo::parsers::getinge {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::ExpectSteps;
using kelo::parsers::regex::testing::Feed;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::regex::testing::Tokens;
using kelo::parsers::regex::testing::WithSubtype;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/getinge_regex/tests/";
const std::string kAi1 = SensorOfAnalogInput(1);
const std::string kAi2 = SensorOfAnalogInput(2);
const std::string kAi3 = SensorOfAnalogInput(3);
const std::string kAi9 = SensorOfAnalogInput(9);

auto MakeParser = kelo::parsers::regex::testing::MakeParser<kelo::parsers::shell::ParserObject<PacsFamily>>;

auto Assembly = kelo::parsers::regex::testing::AssemblyWithSubtype<CTokenAssemblyPacs>;

TEST(PacsTest, EveryRowOfTheTableCompiles) {
  kelo::parsers::regex::testing::ExpectEveryRowCompiles<CTokenAssemblyPacs>(PacsExpressions());
}

TEST(PacsTest, LinesGiveTheirValues) {
  CManagedObjectPtr<CTokenAssemblyPacs> assembly = Assembly(kVariantEveryLine);
  const std::string kSample = "00:01:00 1.000 2.500 134.000";
  ExpectSteps(*assembly, {
      {"Page:1 of 3", {"0=false", "0=true", "7=Inconnu", "12=Page:1 of 3"}},
      {"DATUM: 25/02/11", {"16=25.02.2011 00:00:00", "12=DATUM: 25/02/11"}},
      {"PROCESS START: 10:00:00", {"17=30.12.1899 10:00:00", "12=PROCESS START: 10:00:00"}},
      {"CYCLE COUNTER: 4711", {"2=4711", "12=CYCLE COUNTER: 4711"}},
      {"PROGRAM: 134C", {"3=134C", "12=PROGRAM: 134C"}},
      {"PR.ZEIT AI1 AI2 AI9", {"12=PR.ZEIT AI1 AI2 AI9"}},
      {kSample, {"18=30.12.1899 00:01:00 " + kAi1 + "=1000 " + kAi2 + "=2500 " + kAi9 + "=134000", "12=" + kSample}},
      // AI12 has no sensor; a column the header does not name has none
      // either, never Sensor00.
      {"PROGTIME AI12 AI3", {"12=PROGTIME AI12 AI3"}},
      {"00:02:00 5.0 6.0 7.0", {"18=30.12.1899 00:02:00 " + kAi3 + "=6000", "12=00:02:00 5.0 6.0 7.0"}},
      {"LECKAGETEST", {"26=LECKAGETEST", "12=LECKAGETEST"}},
      // The first fault is the result; the signature then leaves the cycle
      // unmarked.
      {"PROZESSFEHLER 12", {"7=PROZESSFEHLER 12", "12=PROZESSFEHLER 12"}},
      {"FEHLER 7", {"12=FEHLER 7"}},
      {"PROZESS FERTIG", {"12=PROZESS FERTIG"}},
      {"SIGNATUR: Meier", {"12=SIGNATUR: Meier", "0=false"}},
      {"GETINGE Seite1 ", {"0=false", "0=true", "7=Inconnu", "12=GETINGE Seite1"}},
      {"PROZESS OK", {"7=PROZESS OK", "12=PROZESS OK"}},
      {"SIGNATURE: Smith", {"12=SIGNATURE: Smith", "6=true", "0=false"}},
  });
}

// With a variant other than 0 a run of sample lines keeps only its first and
// last line as text, and a blank line after it is dropped.
TEST(PacsTest, SampleRunsKeepTheirFirstAndLastLineForOtherVariants) {
  const std::vector<std::string> lines = {"PR.ZEIT AI1", "00:01:00 1.0", "00:02:00 2.0", "00:03:00 3.0", "  ", "TROCKNEN"};
  struct Case {
    int variant;
    std::vector<std::string> texts;
  } cases[] = {
      {kVariantEveryLine, {"PR.ZEIT AI1", "00:01:00 1.0", "00:02:00 2.0", "00:03:00 3.0", "", "TROCKNEN"}},
      {2, {"PR.ZEIT AI1", "00:01:00 1.0", "00:03:00 3.0", "TROCKNEN"}},
  };
  for (const Case& c : cases) {
    CManagedObjectPtr<CTokenAssemblyPacs> assembly = Assembly(c.variant);
    std::vector<std::string> texts;
    for (const std::string& line : lines) {
      for (const std::string& token : Feed(*assembly, line)) {
        if (token.rfind("12=", 0) == 0) texts.push_back(token.substr(3));
      }
    }
    EXPECT_EQ(texts, c.texts) << c.variant;
  }
}

// A header and a sample line far longer than any printout still match and
// give their columns.
TEST(PacsTest, LongLinesStillMatchTheHeaderAndSampleRows) {
  CManagedObjectPtr<CTokenAssemblyPacs> assembly = Assembly(kVariantEveryLine);
  std::string header = "PR.ZEIT AI1 AI2";
  for (int i = 0; i < 2000; ++i) header += " AI";
  Feed(*assembly, header);
  std::string sample = "00:01:00 1.5 2.5";
  for (int i = 0; i < 4000; ++i) sample += " 1.";
  Tokens tokens = Feed(*assembly, sample);
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0], "18=30.12.1899 00:01:00 " + kAi1 + "=1500 " + kAi2 + "=2500");
}

TEST(PacsTest, APrintoutGivesItsGoldenRecordHoweverItIsCut) {
  GoldenCase printout{MakeParser, ReadFixture(kFolder + "fixtures/pacs_cycle.txt"), kFolder + "golden/pacs_cycle.dump",
                      0, kelo::parsers::regex::testing::SensorsPreparer(kPacsSensors)};
  printout.device = WithSubtype(kVariantEveryLine);
  // Twenty-six sensors make each replay slow: byte by byte covers the cuts.
  printout.every_split = false;
  std::string record = ExpectGoldenHoweverCut(printout);
  EXPECT_NE(record.find("property 4 vt 7 = 2/25/2011 10:00:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(record.find("property 9 vt 8 = 134C INSTRUMENTE\n"), std::string::npos);
  EXPECT_NE(record.find("property 10 vt 8 = PROZESS FERTIG\n"), std::string::npos);
  EXPECT_NE(record.find("property 12 vt 19 = 4711\n"), std::string::npos);
  EXPECT_NE(record.find(DumpedText("PROZESSZ\xC4HLER: 4711\n")), std::string::npos);
  EXPECT_EQ(record.find(DumpedText("after")), std::string::npos);
  // The fourth value of the last sample has no column: Sensor00 gets no
  // value at any of the three times.
  std::string no_samples;
  for (int i = 0; i < 3; ++i) no_samples += "\\x00\\x00\\x00\\x80";
  EXPECT_NE(record.find("stream \"Sensor00\" 12 bytes: " + no_samples + "\n"), std::string::npos);
}

TEST(PacsTest, ARepeatedPageOneClosesTheCycleItOpenedAsFailed) {
  GoldenCase printout{MakeParser, ReadFixture(kFolder + "fixtures/pacs_cycle.txt"), kFolder + "golden/pacs_cycle.dump",
                      0, kelo::parsers::regex::testing::SensorsPreparer(kPacsSensors)};
  printout.device = WithSubtype(kVariantEveryLine);
  std::string first = kelo::parsers::regex::testing::ExpectRepeatedOpeningStartsAfresh(
      printout, printout.fixture.find("STERILISATION"));
  EXPECT_NE(first.find("      property 7 vt 19 = 2\n"), std::string::npos);
}

// Cut off before its signature, with NUL bytes and an endless line: the
// record holds what came and the time-out ends it as a failed cycle.
TEST(PacsTest, ABrokenOffPrintoutEndsByItsTimeOutAsAFailedCycle) {
  std::string printout = ReadFixture(kFolder + "fixtures/pacs_cycle.txt");
  printout.resize(printout.find("SIGNATUR"));
  printout += std::string("\0\0TR\0OCKNEN\r\n", 13) + std::string(100000, '7');
  kelo::parsers::testing::ReplayResult result = kelo::parsers::testing::Replay(
      MakeParser, printout, kelo::parsers::testing::ReplayMode::kWhole, 0, 10, 60001,
      kelo::parsers::regex::testing::SensorsPreparer(kPacsSensors), WithSubtype(kVariantEveryLine));
  ASSERT_EQ(result.records.size(), 1u);
  EXPECT_EQ(result.linkState, kLinkConnected);
  EXPECT_NE(result.records[0].find("      property 7 vt 19 = 2\n"), std::string::npos);
  EXPECT_NE(result.records[0].find(DumpedText("\nTROCKNEN\n")), std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::getinge
