// The Sauter printout: its lines one at a time against the tokens they give,
// German and French printouts against their golden records however they are
// cut, the clock's start and end for other subtypes, and printouts that
// break off or carry garbage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/expression_table_check.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/sauter_regex/sauter_expressions.h"
#include "parsers/sauter_regex/sauter_regex_family.h"
#include "parsers/sauter_regex/token_assembly_sauter.h"
#include "parsers/shell/shell_parser_object.h"

using kelo::parsers::sauter::CTokenAssemblySauter;
using kelo::parsers::sauter::kSubtypePrintedTimes;

namespace kelo::parsers::sauter {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::Feed;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::regex::testing::WithSubtype;
using kelo::parsers::testing::CTestHost;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::DumpStorage;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/sauter_regex/tests/";

auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<SauterFamily>>;

TEST(SauterTest, EveryRowOfTheTableCompiles) {
  kelo::parsers::regex::testing::ExpectEveryRowCompiles<CTokenAssemblySauter>(Expressions());
}

TEST(SauterTest, GermanAndFrenchLinesGiveTheirValues) {
  CManagedObjectPtr<CTokenAssemblySauter> assembly(new CTokenAssemblySauter);
  const std::string kGermanHeader = "STERILISIERPROTOKOLL DATUM: 23.05.2011";
  const std::string kFrenchHeader = "PROTOCOLE DE STERILISATION Date: 23.05.2011";
  const std::string kCutHeader = kFrenchHeader.substr(0, CTokenAssemblySauter::kLineLength);
  std::vector<Step> steps = {
      {kGermanHeader, {"0=false", "0=true", "6=false", "16=23.05.2011 00:00:00", "12=" + kGermanHeader}},
      {kFrenchHeader, {"0=false", "0=true", "6=false", "16=23.05.2011 00:00:00", "12=" + kFrenchHeader}},
      // Cut by the line width inside its date: no start date rather than 2002.
      {kCutHeader, {"0=false", "0=true", "6=false", "12=" + kCutHeader}},
      {"45 Programm beendet", {"18=0.031250", "12=45 Programm beendet", "6=true", "0=false"}},
      {"12 ALARME: Pression ", {"7=Pression", "18=0.008333", "12=12 ALARME: Pression", "6=false", "0=false"}},
      {"Apparat: 1234 CHARGE: 567", {"2=567", "1=1234", "12=Apparat: 1234 CHARGE: 567"}},
      {"Programm: 121", {"3=121", "12=Programm: 121"}},
      // The French label gives its program too.
      {"Programme : Prion 134", {"3=Prion 134", "12=Programme : Prion 134"}},
      {"Heure de demarrage: 10:15", {"17=30.12.1899 10:15:00", "12=Heure de demarrage: 10:15"}},
      // Values that do not read give none; the line is kept.
      {"Apparat: 1234 CHARGE: x7", {"1=1234", "12=Apparat: 1234 CHARGE: x7"}},
      {"Startzeit: 25:99", {"12=Startzeit: 25:99"}},
      {"99999999999999999999 Programm beendet", {"12=99999999999999999999 Programm beendet", "6=true", "0=false"}},
      {"Programm:  ", {"12=Programm:"}},
  };
  kelo::parsers::regex::testing::ExpectSteps(*assembly, steps);
}

GoldenCase Printout(const std::string& name) {
  return {MakeParser, ReadFixture(kFolder + "fixtures/" + name + ".txt"), kFolder + "golden/" + name + ".dump", 0, {},
          1, true, WithSubtype(kSubtypePrintedTimes)};
}

TEST(SauterTest, AGermanPrintoutGivesItsGoldenRecordHoweverItIsCut) {
  std::string record = ExpectGoldenHoweverCut(Printout("sauter_german"));
  EXPECT_NE(record.find("property 4 vt 7 = 5/23/2011 10:15:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 5 vt 7 = 5/23/2011 11:00:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(record.find("property 9 vt 8 = 134 Standard\n"), std::string::npos);
  EXPECT_NE(record.find("property 12 vt 19 = 567\n"), std::string::npos);
  // 0x12 ends a line; a line of 50 bytes is one of 40 and one of 10.
  EXPECT_NE(record.find(DumpedText("Standard\nStartzeit")), std::string::npos);
  EXPECT_NE(record.find(DumpedText("Zeit 0\n0:03:00 ok\n")), std::string::npos);
  EXPECT_EQ(record.find(DumpedText("Sauter")), std::string::npos);
  EXPECT_EQ(record.find(DumpedText("after")), std::string::npos);
}

TEST(SauterTest, AFrenchFaultGivesItsGoldenRecordWithItsProgram) {
  std::string record = ExpectGoldenHoweverCut(Printout("sauter_french"));
  EXPECT_NE(record.find("property 9 vt 8 = Prion 134\n"), std::string::npos);
  EXPECT_NE(record.find("property 10 vt 8 = Pression\n"), std::string::npos);
  EXPECT_NE(record.find("property 5 vt 7 = 5/24/2011 8:12:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 2\n"), std::string::npos);
}

TEST(SauterTest, ARepeatedHeaderClosesTheCycleItOpenedAsFailed) {
  GoldenCase printout = Printout("sauter_german");
  std::string first = kelo::parsers::regex::testing::ExpectRepeatedOpeningStartsAfresh(
      printout, printout.fixture.find("Startzeit"));
  EXPECT_NE(first.find("      property 7 vt 19 = 2\n"), std::string::npos);
}

// Any subtype but the printed-times one: the clock gives start and end.
TEST(SauterTest, OtherSubtypesTakeStartAndEndFromTheClock) {
  for (LONG subtype : {-1L, 0L, 2L}) {
    CTestHost host;
    WithSubtype(subtype)(host);
    CComPtr<IParser> parser = MakeParser();
    ASSERT_EQ(host.Attach(parser.Get()), S_OK);
    EXPECT_EQ(host.Feed(ReadFixture(kFolder + "fixtures/sauter_german.txt")), S_OK);
    ASSERT_EQ(host.Records().size(), 1u) << subtype;
    std::string record = DumpStorage(host.Records()[0]);
    EXPECT_NE(record.find("property 4 vt 7 = 3/1/2024"), std::string::npos) << subtype;
    EXPECT_EQ(record.find("2011"), std::string::npos) << subtype;
    host.Detach();
  }
}

// Cut off before its end, with NUL bytes and an endless line: the record
// holds what came, cut into lines of 40, and the time-out ends it failed.
TEST(SauterTest, ABrokenOffPrintoutEndsByItsTimeOutAsAFailedCycle) {
  std::string printout = ReadFixture(kFolder + "fixtures/sauter_german.txt");
  printout.resize(printout.find("45 Programm"));
  printout += std::string("\0\0Gr\0un\r\n", 9) + std::string(100000, 'x');
  kelo::parsers::testing::ReplayResult result = kelo::parsers::testing::Replay(
      MakeParser, printout, kelo::parsers::testing::ReplayMode::kWhole, 0, 10, 3600001, {},
      WithSubtype(kSubtypePrintedTimes));
  ASSERT_EQ(result.records.size(), 1u);
  EXPECT_EQ(result.linkState, kLinkConnected);
  const std::string& record = result.records[0];
  EXPECT_NE(record.find("      property 7 vt 19 = 2\n"), std::string::npos);
  EXPECT_NE(record.find("property 9 vt 8 = 134 Standard\n"), std::string::npos);
  EXPECT_NE(record.find(DumpedText("\nGrun\n" + std::string(40, 'x') + "\n")), std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::sauter
