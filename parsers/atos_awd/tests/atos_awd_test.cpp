// The AtOs AWD printout: its lines one at a time against the tokens they
// give, the printer filters, and a whole printout against its golden record
// however it is cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/atos_awd/atos_awd_expressions.h"
#include "parsers/atos_awd/atos_awd_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/atos_awd/token_assembly_atos_awd.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/expression_table_check.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"

using kelo::parsers::atos_awd::CTokenAssemblyAtOsAwd;

namespace kelo::parsers::atos_awd {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::Feed;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/atos_awd/tests/";

auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<AtOsAwdFamily>>;

TEST(AtOsAwdTest, EveryRowOfTheTableCompiles) {
  kelo::parsers::regex::testing::ExpectEveryRowCompiles<CTokenAssemblyAtOsAwd>(Expressions());
}

TEST(AtOsAwdTest, TheLinesOfACycle) {
  CManagedObjectPtr<CTokenAssemblyAtOsAwd> assembly(new CTokenAssemblyAtOsAwd);
  std::vector<Step> steps = {
      {"ATOS", {"12=ATOS"}},
      {"MODELL AWD", {"0=false", "0=true", "6=false", "12=ATOS", "12=MODELL AWD"}},
      {"SERIEN-NR.: 4711 ", {"1=4711", "12=SERIEN-NR.: 4711 "}},
      {"ZYKLUS NR. 123", {"2=123", "12=ZYKLUS NR. 123"}},
      {"START: 05-03-21 14:07", {"8=05.03.2021 14:07:00", "12=START: 05-03-21 14:07"}},
      {"PROGRAMM 3", {"3=3", "12=PROGRAMM 3"}},
      {"SPUELEN h: 14:15", {"11=30.12.1899 14:15:00", "12=SPUELEN h: 14:15"}},
      {"GESAMTZEIT h: 1:05", {"18=" + std::to_string(65.0 / 1440.0), "12=GESAMTZEIT h: 1:05"}},
      {"PROGRAMMERGEBNIS FAULT", {"7=FAULT", "12=PROGRAMMERGEBNIS FAULT"}},
      {"PROGRAM RESULT ok", {"7=ok", "6=true", "12=PROGRAM RESULT ok"}},
      {"PROGRAMM ABGEBR.", {"7=PROGRAMM ABGEBR.", "29=30000", "12=PROGRAMM ABGEBR."}},
      {"05-03-21 15:01", {"9=05.03.2021 15:01:00", "29=30000", "12=05-03-21 15:01"}},
      {std::string(24, '-'), {"12=" + std::string(24, '-')}},
      {"~~", {"25=false"}},
      // Two empty lines and a text line do not end the cycle; three do.
      {"", {"12="}},
      {"", {"12="}},
      {"x", {"12=x"}},
      {"", {"12="}},
      {"", {"12="}},
      {"", {"0=false", "12="}},
  };
  for (const Step& step : steps) EXPECT_EQ(Feed(*assembly, step.line), step.tokens) << step.line;
}

TEST(AtOsAwdTest, APrintoutGivesItsGoldenRecordHoweverItIsCut) {
  GoldenCase printout{MakeParser, ReadFixture(kFolder + "fixtures/atos_awd_cycle.txt"),
                      kFolder + "golden/atos_awd_cycle.dump", 0,
                      kelo::parsers::regex::testing::SensorsPreparer(kSensors)};
  std::string record = ExpectGoldenHoweverCut(printout);
  EXPECT_NE(record.find("property 4 vt 7 = 3/5/2021 2:07:00 PM\n"), std::string::npos);
  EXPECT_NE(record.find("property 5 vt 7 = 3/5/2021 3:01:00 PM\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(record.find("property 9 vt 8 = 3\n"), std::string::npos);
  // The printer command became a tilde line, which is not kept; the OEM
  // degree sign is the ANSI one.
  EXPECT_NE(record.find(DumpedText("PROGRAM 3\nWASH 93\xB0" "C h: 14:15\n")), std::string::npos);
  EXPECT_NE(record.find(DumpedText("ATOS\nMODEL AWD\n")), std::string::npos);
  EXPECT_EQ(record.find(DumpedText("after")), std::string::npos);
}

TEST(AtOsAwdTest, LinesAreCutAtThePrintersWidthAndEndlessOnesStayBounded) {
  std::string printout = "MODEL AWD\nPROGRAM " + std::string(20, 'P') + "\n" + std::string(100000, 'z') + "\n\n\n\n";
  kelo::parsers::testing::ReplayResult result =
      kelo::parsers::testing::Replay(MakeParser, printout, kelo::parsers::testing::ReplayMode::kWhole, 0, 10, 0,
                                     kelo::parsers::regex::testing::SensorsPreparer(kSensors));
  ASSERT_EQ(result.records.size(), 1u);
  // The program line's first 24 characters are one line, the rest another.
  EXPECT_NE(result.records[0].find("property 9 vt 8 = " + std::string(16, 'P') + "\n"), std::string::npos);
  EXPECT_NE(result.records[0].find("property 7 vt 19 = 2\n"), std::string::npos);
}

TEST(AtOsAwdTest, ARepeatedOpeningStartsAfreshAndACutOffPrintoutEndsCancelled) {
  GoldenCase printout{MakeParser, ReadFixture(kFolder + "fixtures/atos_awd_cycle.txt"),
                      kFolder + "golden/atos_awd_cycle.dump", 0,
                      kelo::parsers::regex::testing::SensorsPreparer(kSensors)};
  kelo::parsers::regex::testing::ExpectRepeatedOpeningStartsAfresh(printout, std::string("ATOS\nMODEL AWD\n").size());
  kelo::parsers::regex::testing::ExpectCutOffEndsCancelled(printout, 3240001);
}

}  // namespace
}  // namespace kelo::parsers::atos_awd
