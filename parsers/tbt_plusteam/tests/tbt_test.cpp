// The TBT PlusTeam printout: its lines one at a time against the tokens
// they give, the asterisk block's messages, the lines that head a cycle,
// and a whole printout against its golden record however it is cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/expression_table_check.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/tbt_plusteam/tbt_plusteam_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/tbt_plusteam/tbt_expressions.h"
#include "parsers/tbt_plusteam/token_assembly_tbt.h"

using kelo::parsers::tbt::CTokenAssemblyTbtPlusTeam;

namespace kelo::parsers::tbt {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::Feed;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::regex::testing::Tokens;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/tbt_plusteam/tests/";
// The asterisk row asks for 42 asterisks at the start of the line; with 41 the any-line row would
// take it.
const std::string kAsterisks(42, '*');
// What OnModelLine emits ahead of the kept lines: running off, running on, success off.
const std::vector<std::string> kStart = {"0=false", "0=true", "6=false"};

// The printout tests run the shell's parser object with the settings of TbtFamily, not those of
// CTbtPlusTeamConfig, so a setting changed only in the latter goes unnoticed here.
auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<TbtFamily>>;

Tokens Join(Tokens a, const Tokens& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(TbtPlusTeamTest, EveryRowOfTheTableCompiles) {
  kelo::parsers::regex::testing::ExpectEveryRowCompiles<CTokenAssemblyTbtPlusTeam>(Expressions());
}

// One assembly takes the steps in turn, so each expectation depends on the lines before it. "TBT
// PlusTeam" appears twice: once as text when it arrives outside a cycle, and again as the head
// when the model line starts one.
TEST(TbtPlusTeamTest, TheLinesOfACycle) {
  CManagedObjectPtr<CTokenAssemblyTbtPlusTeam> assembly(new CTokenAssemblyTbtPlusTeam);
  std::vector<Step> steps = {
      {"", {"12="}},
      {"", {"12="}},
      {"TBT PlusTeam", {"12=TBT PlusTeam"}},
      // The head begins with the first line that is not empty.
      {"Model : PT18", Join(kStart, {"12=TBT PlusTeam", "12=Model : PT18"})},
      {"Datum : 14:07 05/03/2021", {"8=05.03.2021 14:07:00", "12=Datum : 14:07 05/03/2021"}},
      {"Programm Nr. : 12", {"2=12", "12=Programm Nr. : 12"}},
      {"Cycle : Universal", {"3=Universal", "12=Cycle : Universal"}},
      {"Sterilisation : 10:05 134.2 min 2100",
       {"11=30.12.1899 10:05:00 26=Sterilisation {EA00E5C0-1C1B-42C9-BD30-BA8B4A6C0474}=1342 "
        "{EA00E5C1-1C1B-42C9-BD30-BA8B4A6C0474}=2100",
        "12=Sterilisation : 10:05 134.2 min 2100"}},
      {kAsterisks + "Druck zu hoch   Tuer offen ",
       {"12=" + kAsterisks + "\nDruck zu hoch\nTuer offen", "29=10000", "7=NOK"}},
      // The cycle has ended: lines head the next one again.
      {"after", {"12=after"}},
      {"Model : PT18", Join(kStart, {"12=after", "12=Model : PT18"})},
      {"Sign :", {"6=true", "29=10000", "7=OK", "12=Sign :"}},
  };
  for (const Step& step : steps) EXPECT_EQ(Feed(*assembly, step.line), step.tokens) << step.line;
}

// "old 1" and "old 2" head cycle A and are dropped with its start. "Sign :" ends A but still
// belongs to it, so "new" is the only line left to head B.
TEST(TbtPlusTeamTest, LinesThatHeadedOneCycleDoNotHeadTheNext) {
  CManagedObjectPtr<CTokenAssemblyTbtPlusTeam> assembly(new CTokenAssemblyTbtPlusTeam);
  for (const char* line : {"old 1", "old 2", "Model : A", "Sign :", "new"}) Feed(*assembly, line);
  EXPECT_EQ(Feed(*assembly, "Model : B"), Join(kStart, {"12=new", "12=Model : B"}));
  // Only the last seven lines are kept.
  for (const char* line : {"Sign :", "1", "2", "3", "4", "5", "6", "7", "8"}) Feed(*assembly, line);
  // Eight lines follow the signature and the head holds seven, so "1" has dropped out.
  EXPECT_EQ(Feed(*assembly, "Model : C"), Join(kStart, {"12=2", "12=3", "12=4", "12=5", "12=6", "12=7", "12=8",
                                                        "12=Model : C"}));
}

// In the second case the last blank within the first 42 characters is at index 41, so the line
// ends after "bitte". Fifty x have no blank to cut at and are split hard into 42 and 8.
TEST(TbtPlusTeamTest, MessagesAreCutAtTwoBlanksAndWrappedAt42Characters) {
  std::string long_words = "Temperatur im Kessel ueberschritten bitte Service rufen";
  struct Case {
    std::string rest;
    std::string messages;
  } cases[] = {
      {"  A  B   C  ", "A\nB\nC"},
      {long_words, "Temperatur im Kessel ueberschritten bitte\nService rufen"},
      {std::string(50, 'x'), std::string(42, 'x') + "\n" + std::string(8, 'x')},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CTokenAssemblyTbtPlusTeam::WrapMessages(c.rest), c.messages) << c.rest;
}

TEST(TbtPlusTeamTest, APrintoutGivesItsGoldenRecordHoweverItIsCut) {
  // 10001 is one more than the 10000 that the signature line emits as time-out.
  GoldenCase printout{MakeParser, ReadFixture(kFolder + "fixtures/tbt_cycle.txt"), kFolder + "golden/tbt_cycle.dump",
                      10001, kelo::parsers::regex::testing::SensorsPreparer(kSensors)};
  std::string record = ExpectGoldenHoweverCut(printout);
  // These checks do not depend on the golden file: if that is written anew from a wrong record,
  // they still fail.
  EXPECT_NE(record.find("property 4 vt 7 = 3/5/2021 2:07:00 PM\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(record.find("property 10 vt 8 = OK\n"), std::string::npos);
  EXPECT_NE(record.find("stream \"Sensor01\" 8 bytes: >\\x05\\x00\\x00\\xB5\\x04\\x00\\x00"), std::string::npos);
  EXPECT_NE(record.find("stream \"StreamData\""), std::string::npos);
  // The line before the model line stands first in the stored text, which shows that the kept head
  // reached the record.
  EXPECT_NE(record.find(DumpedText("TBT PlusTeam\nModel : PT18\n")), std::string::npos);
}

TEST(TbtPlusTeamTest, ACutOffPrintoutIsRecordedAsFarAsItGoesAndNotAsSuccess) {
  std::string printout = ReadFixture(kFolder + "fixtures/tbt_cycle.txt");
  // The cut falls just before the signature line, so nothing ends the cycle. The fixture has to
  // contain "Sign": without it find gives npos and substr would return the whole printout.
  std::string cut = printout.substr(0, printout.find("Sign")) + std::string(3, '\0') + std::string(5000, 'y');
  // 600001 is one more than the 600000 of both time-out settings in TbtFamily.
  kelo::parsers::testing::ReplayResult result =
      kelo::parsers::testing::Replay(MakeParser, cut, kelo::parsers::testing::ReplayMode::kWhole, 0, 10, 600001,
                                     kelo::parsers::regex::testing::SensorsPreparer(kSensors));
  // The noise after the cut holds no model line, so it must not open a second cycle.
  ASSERT_EQ(result.records.size(), 1u);
  // The complete printout gives 1 here. OnModelLine has set success to false, and no signature
  // line came to set it to true.
  EXPECT_NE(result.records[0].find("property 7 vt 19 = 2\n"), std::string::npos);
  // The stream is as long as that of the complete printout: samples taken before the cut are kept.
  EXPECT_NE(result.records[0].find("stream \"Sensor01\" 8 bytes"), std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::tbt
