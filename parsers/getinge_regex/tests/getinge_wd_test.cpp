// The Getinge washer-disinfector printout: its lines one at a time against
// the tokens they give, the unit cut, a whole printout against its golden
// record however it is cut, the printer subtype's road, and printouts cut
// off or garbled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record_format/device_information.h"
#include "record_format/section_table.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/getinge_regex/getinge_regex_family.h"
#include "parsers/getinge_regex/parse_data_getinge_wd.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/shell/shell_parser_object.h"

using kelo::parsers::getinge::CParseDataGetingeWd;
using kelo::parsers::getinge::CTokenAssemblyWd;

namespace kelo::parsers::getinge {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::BadInputCase;
using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::ExpectOneRecordEach;
using kelo::parsers::regex::testing::Feed;
using kelo::parsers::regex::testing::FeedData;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::SensorsPreparer;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::regex::testing::Tokens;
using kelo::parsers::testing::CTestHost;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::testing::Replay;
using kelo::parsers::testing::ReplayMode;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/getinge_regex/tests/";
const std::string kT1 = std::string(kWdFirstTemperature) + "=";
const std::string kT2 = std::string(kWdSecondTemperature) + "=";
const std::string kA = std::string(kWdA0) + "=";

auto MakeParser = kelo::parsers::regex::testing::MakeParser<kelo::parsers::shell::ParserObject<WdFamily>>;

// The lines of both roads, without their line ends.
const std::vector<Step>& Steps() {
  static const std::vector<Step> steps = {
      {"Getinge WD 4610", {"12=Getinge WD 4610"}},
      {"DATUM: 2011/02/25",
       {"0=true 6=false 12=Getinge WD 4610 16=25.02.2011 00:00:00", "12=DATUM: 2011/02/25"}},
      {"PROZESSSTART: 10:00:00", {"17=30.12.1899 10:00:00", "12=PROZESSSTART: 10:00:00"}},
      {"MASCHINENNAME: WD 4", {"12=MASCHINENNAME: WD 4"}},
      {"GER\xC4TE-ID: 1234", {"1=WD 4 1234", "12=GER\xC4TE-ID: 1234"}},
      {"Z\xC4HL.PROZ.ZYK: 77", {"2=77", "12=Z\xC4HL.PROZ.ZYK: 77"}},
      {"PROGRAMM: VARIO TD", {"3=VARIO TD", "12=PROGRAMM: VARIO TD"}},
      {"10:01:00 25.5", {"18=30.12.1899 10:01:00 " + kT1 + "255 " + kA + "0", "12=10:01:00 25.5"}},
      {"A0 : 600", {"12=A0 : 600"}},
      {"10:01:30 55.5 56.0",
       {"18=30.12.1899 10:01:30 " + kT1 + "555 " + kT2 + "560 " + kA + "600", "12=10:01:30 55.5 56.0"}},
      {"10:01:40 55.5", {"18=30.12.1899 10:01:40 " + kT1 + "555 " + kA + "600", "12=10:01:40 55.5"}},
      {"VORSPUL. 1", {"5=4", "12=VORSPUL. 1"}},
      {"SPULUNG 2", {"5=8", "12=SPULUNG 2"}},
      {"TROCKN.", {"5=10", "12=TROCKN."}},
      {"PROZESSFEHLER 12", {"6=false 7=PROZESSFEHLER", "12=PROZESSFEHLER 12"}},
      {"PROZESS OK", {"6=true 7=PROZESS OK", "12=PROZESS OK"}},
      {"SIGNATUR: ____", {"0=false 12=SIGNATUR: ____"}},
  };
  return steps;
}

TEST(GetingeWdTest, EveryRowOfTheTableCompilesAndEveryKindOfLineOnBothRoads) {
  CManagedObjectPtr<CParseDataGetingeWd> data(new CParseDataGetingeWd(24, 5));
  CManagedObjectPtr<CTokenAssemblyWd> assembly(new CTokenAssemblyWd);
  EXPECT_EQ(data->GetExpressionCount(), 20u);
  EXPECT_EQ(assembly->GetExpressionCount(), 20u);
  for (const Step& step : Steps()) {
    std::string oem = step.line;
    for (char& c : oem) {
      if (c == '\xC4') c = '\x8E';
    }
    EXPECT_EQ(FeedData(*data, oem + "\r\n"), step.tokens) << step.line;
    EXPECT_EQ(Feed(*assembly, step.line), step.tokens) << "printer road: " << step.line;
  }
}

TEST(GetingeWdTest, LinesOfUpTo29CharactersStayWholeAndLongerOnesAreCutAfter24) {
  CManagedObjectPtr<CParseDataGetingeWd> data(new CParseDataGetingeWd(24, 5));
  EXPECT_EQ(FeedData(*data, std::string(27, 'a') + "\n"), Tokens{"12=" + std::string(27, 'a')});
  EXPECT_EQ(FeedData(*data, std::string(31, 'b') + "\n"), (Tokens{"12=" + std::string(24, 'b'), "12=bbbbbbb"}));
  // Without a line feed the text waits; NUL and form feed are dropped.
  EXPECT_EQ(FeedData(*data, std::string(40, 'c')), Tokens{});
  EXPECT_EQ(FeedData(*data, std::string("\0\x0C\n", 3)),
            (Tokens{"12=" + std::string(24, 'c'), "12=" + std::string(16, 'c')}));
}

TEST(GetingeWdTest, APrintoutGivesItsGoldenRecordHoweverItIsCut) {
  GoldenCase printout{MakeParser, ReadFixture(kFolder + "fixtures/wd_cycle.txt"), kFolder + "golden/wd_cycle.dump"};
  printout.prepare = SensorsPreparer(kWdSensors);
  std::string record = ExpectGoldenHoweverCut(printout);
  EXPECT_NE(record.find("property 10 vt 8 = WD 4 1234\n"), std::string::npos);
  EXPECT_NE(record.find("property 9 vt 8 = VARIO TD\n"), std::string::npos);
  EXPECT_NE(record.find("property 4 vt 7 = 2/25/2011 10:00:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("      property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(record.find(DumpedText("Getinge WD 4610\nDATUM: 2011/02/25\n")), std::string::npos);
  EXPECT_EQ(record.find(DumpedText("nach dem Zyklus")), std::string::npos);
}

// The printer subtype: escape sequences and control codes removed, OEM
// characters made ANSI, and every line matched with its line end.
TEST(GetingeWdTest, ThePrinterSubtypeReadsThePrintoutThroughThePrinterFilters) {
  CTestHost host;
  host.SetRecordPreparer(SensorsPreparer(kWdSensors));
  namespace format = kelo::record_format;
  CKeloStorage information = host.Device().GetStorage(format::SectionClass(format::information::kSection));
  ASSERT_TRUE(information.IsValid());
  information.CreateProperty(format::information::kModelVariant.id).SetValueLong(kWdSubtypePrinter, false, true);
  CComPtr<IParser> parser = MakeParser();
  ASSERT_EQ(host.Attach(parser.Get()), S_OK);
  std::string printout = "\x1B@" + ReadFixture(kFolder + "fixtures/wd_cycle.txt");
  printout.insert(printout.find("PROGRAMM"), "\x1B" "E\x01");
  EXPECT_EQ(host.Feed(printout), S_OK);
  ASSERT_EQ(host.Records().size(), 1u);
  std::string record = kelo::parsers::testing::DumpStorage(host.Records()[0]);
  EXPECT_NE(record.find("property 10 vt 8 = WD 4 1234\n"), std::string::npos) << record;
  EXPECT_NE(record.find("property 9 vt 8 = VARIO TD\n"), std::string::npos);
  EXPECT_NE(record.find("      property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(record.find("stream \"Sensor01\" 8 bytes"), std::string::npos);
  host.Detach();
}

TEST(GetingeWdTest, BadInputGivesARecordAsFarAsTheDataGoesAndNeverASuccess) {
  const std::string head = "Getinge WD 4610\r\nDATUM: 2011/02/25\r\nPROZESSSTART: 10:00:00\r\n";
  const BadInputCase cases[] = {
      {"cut off", head + "10:01:00 25.5\r\n", "      property 7 vt 19 = 2\n"},
      {"NUL bytes", head + std::string("PROZESS\0 OK\r\nSIGNATUR: x\r\n", 25), "      property 7 vt 19 = 1\n"},
      {"repeated header", head + head + "PROZESS OK\r\nSIGNATUR: x\r\n", "      property 7 vt 19 = 1\n"},
      {"endless line", head + std::string(100000, 'x') + "\r\nPROZESS OK\r\nSIGNATUR: x\r\n",
       "      property 7 vt 19 = 1\n"},
  };
  ExpectOneRecordEach(MakeParser, cases, 180001, SensorsPreparer(kWdSensors));
}

}  // namespace
}  // namespace kelo::parsers::getinge
