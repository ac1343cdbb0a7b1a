// The BHT printout parsers: the lines of both variants one at a time
// against the tokens they give, a printout of each against its golden
// record however it is cut, a header that comes again, a line too long to
// read, and what is refused before the device is described.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/bht_generic/bht_expressions.h"
#include "parsers/bht_generic/bht_families.h"
#include "parsers/bht_generic/token_assembly_bht.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/described_parser.h"
#include "parsers/regex_module/testing/expression_table_check.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/shell/shell_parser_object.h"

using kelo::parsers::bht::CTokenAssemblyBhtAncient;
using kelo::parsers::bht::CTokenAssemblyBhtGeneric;

namespace kelo::parsers::bht {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/bht_generic/tests/";

auto MakeGeneric = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<BhtGenericFamily>>;
auto MakeAncient = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<BhtAncientFamily>>;

// Runs the steps through one assembly, made without a parser. State carries over from step to
// step, so their order is part of the test: the previous line and its id come from the step
// before.
template <class TAssembly>
void ExpectSteps(const std::vector<Step>& steps) {
  CManagedObjectPtr<TAssembly> assembly(new TAssembly);
  kelo::parsers::regex::testing::ExpectSteps(*assembly, steps);
}

// Checks each table with the assembly that loads it, so a broken pattern is told apart from a
// wrong handler.
TEST(BhtTextTest, EveryRowOfBothTablesCompiles) {
  kelo::parsers::regex::testing::ExpectEveryRowCompiles<CTokenAssemblyBhtGeneric>(GenericExpressions());
  kelo::parsers::regex::testing::ExpectEveryRowCompiles<CTokenAssemblyBhtAncient>(AncientExpressions());
}

// The tokens read kind=value: 0 is running, 6 succeeded, 12 a text line. Values captured in a line
// come ahead of the line's text, and the second group ahead of the first, hence the time (17)
// before the date (16). A time alone carries 30.12.1899, day zero of the date type. Durations are
// fractions of a day: 02:30 is 150 / 86400 = 0.001736.
TEST(BhtTextTest, GenericLinesGiveTheirValues) {
  ExpectSteps<CTokenAssemblyBhtGeneric>({
      {"Kopf", {"12=Kopf"}},
      {"BHT-INNOVA-M3 RDG", {"0=false", "0=true", "6=false", "12=Kopf", "12=BHT-INNOVA-M3 RDG"}},
      // Another header at once restarts the cycle.
      {"BHT-INNOVA-E2", {"0=false", "0=true", "6=false", "12=BHT-INNOVA-M3 RDG", "12=BHT-INNOVA-E2"}},
      {"26.05.2011 / 10:15", {"17=30.12.1899 10:15:00", "16=26.05.2011 00:00:00", "12=26.05.2011 / 10:15"}},
      {"Maschinen-Nummer : ", {"1=", "12=Maschinen-Nummer :"}},
      {"Chargen-Nummer: 815 ", {"2=815", "12=Chargen-Nummer: 815"}},
      {"Programm-Nummer: 3", {"3=3", "12=Programm-Nummer: 3"}},
      // The line after the number names the program.
      {"  Instrumente  ", {"3=Instrumente", "12=  Instrumente"}},
      {"Trocknen 02:30", {"18=0.001736", "12=Trocknen 02:30"}},
      {"PEND   123:45", {"18=0.085938", "6=true", "12=PEND   123:45"}},
      {"Frei", {"12=Frei"}},
      {"____  ____", {"12=____  ____", "0=false"}},
  });
}

// The two-digit year 15 must come out as 2015. "Programm beendet" captures nothing, so its success
// token comes from the whole-line call, ahead of the text. The operator line is written before the
// cycle ends, which keeps it in the record.
TEST(BhtTextTest, AncientLinesGiveTheirValues) {
  ExpectSteps<CTokenAssemblyBhtAncient>({
      {"Druck", {"12=Druck"}},
      {"BHT-M4 Automat", {"0=false", "0=true", "6=false", "12=Druck", "12=BHT-M4 Automat"}},
      {"02.03.15 / 10:15", {"17=30.12.1899 10:15:00", "16=02.03.2015 00:00:00", "12=02.03.15 / 10:15"}},
      {"Masch.Nr. 1234", {"1=1234", "12=Masch.Nr. 1234"}},
      {"Charge : 77", {"2=77", "12=Charge : 77"}},
      {"Programm Nr. : 5 Universal", {"3=5 Universal", "12=Programm Nr. : 5 Universal"}},
      {"Programm beendet", {"6=true", "12=Programm beendet"}},
      {"Operator : ....", {"12=Operator : ....", "0=false"}},
  });
}

TEST(BhtTextTest, AGenericPrintoutGivesItsGoldenRecordHoweverItIsCut) {
  std::string record = ExpectGoldenHoweverCut(
      {MakeGeneric, ReadFixture(kFolder + "fixtures/bht_generic.txt"), kFolder + "golden/bht_generic.dump"});
  // The start is one value made of the date token and the time token.
  EXPECT_NE(record.find("property 4 vt 7 = 5/26/2011 10:15:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 10 vt 8 = 4711\n"), std::string::npos);
  EXPECT_NE(record.find("property 12 vt 19 = 815\n"), std::string::npos);
  // The program number is emitted first as the name and the line after it as a second one; the
  // record keeps the latter.
  EXPECT_NE(record.find("property 9 vt 8 = Instrumente\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  // The line before the header opens the record; the OEM degree sign is
  // the ANSI one.
  EXPECT_NE(record.find(DumpedText("Protokoll Nr. 12\nBHT-INNOVA-M3")), std::string::npos);
  // The literal is split because a hex escape runs on over hex digits and would take the C into
  // the number.
  EXPECT_NE(record.find(DumpedText("Desinfektion 93\xB0" "C\n")), std::string::npos);
}

TEST(BhtTextTest, AnAncientPrintoutGivesItsGoldenRecordHoweverItIsCut) {
  std::string record = ExpectGoldenHoweverCut(
      {MakeAncient, ReadFixture(kFolder + "fixtures/bht_ancient.txt"), kFolder + "golden/bht_ancient.dump"});
  EXPECT_NE(record.find("property 4 vt 7 = 3/2/2015 10:15:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 10 vt 8 = 1234\n"), std::string::npos);
  EXPECT_NE(record.find("property 12 vt 19 = 77\n"), std::string::npos);
  // This variant has number and name on one line, so both stay in the value.
  EXPECT_NE(record.find("property 9 vt 8 = 5 Universal\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
}

// An endless line ahead of the printout, and one inside it, leave the
// record as the printout alone gives it.
TEST(BhtTextTest, ALineTooLongIsDroppedWhole) {
  GoldenCase printout{MakeGeneric, ReadFixture(kFolder + "fixtures/bht_generic.txt"), kFolder + "golden/bht_generic.dump"};
  kelo::parsers::regex::testing::ExpectNoiseLeavesTheRecords(printout);
  GoldenCase inside = printout;
  const std::size_t program = inside.fixture.find("Progr.-Nr.");
  // The line has 5 + 4096 + 3 characters, 8 over the cap. Read even in part, it would show: its
  // end, "99:00", fits the duration row, and whatever was kept would become a text line of the
  // record.
  inside.fixture.insert(program, "PEND " + std::string(kMaxPrintoutLine, '9') + ":00\r\n");
  // Compared with the unchanged golden file, so one extra text line in the record is enough to
  // fail.
  EXPECT_EQ(kelo::parsers::regex::testing::RecordsOf(inside, kelo::parsers::testing::ReplayMode::kWhole),
            ReadFixture(printout.golden_path));
}

TEST(BhtTextTest, BytesBeforeTheDeviceIsDescribedAreRefused) {
  // Both are header lines, which would start a cycle once the device is described.
  kelo::parsers::regex::testing::ExpectRefusedUntilDescribed(MakeGeneric, "BHT-INNOVA-M3\r\n");
  kelo::parsers::regex::testing::ExpectRefusedUntilDescribed(MakeAncient, "BHT-M3\r\n");
}

}  // namespace
}  // namespace kelo::parsers::bht
