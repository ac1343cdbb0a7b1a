// The Belimed steriliser printouts: the lines of both variants one at a
// time against the tokens they give, a printout of each against its golden
// record however it is cut, the variant the subtype chooses, what is refused
// before the device is described, and a printout that breaks off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/belimed_regex/belimed_expressions.h"
#include "parsers/belimed_regex/belimed_regex_family.h"
#include "parsers/belimed_regex/token_assembly_belimed_var01.h"
#include "parsers/belimed_regex/token_assembly_belimed_var02.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/described_parser.h"
#include "parsers/regex_module/testing/expression_table_check.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/shell/shell_parser_object.h"

using kelo::parsers::belimed::CTokenAssemblyBelimedVar01;
using kelo::parsers::belimed::CTokenAssemblyBelimedVar02;

namespace kelo::parsers::belimed {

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

// KELO_SOURCE_DIR must be a string literal, as it is joined to the path simply by standing next to
// it.
const std::string kFolder = KELO_SOURCE_DIR "/parsers/belimed_regex/tests/";

// The parser under test is built from BelimedRegExFamily, so the filters and settings exercised
// here are that struct's and not those of CComParserBelimedRegEx.
auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<BelimedRegExFamily>>;

// The steps through a new assembly of the parser.
template <class TAssembly>
void ExpectSteps(const std::vector<Step>& steps) {
  // One assembly takes all the steps, so the last line, the program or the start time carries over
  // from step to step and the order of a list matters.
  CManagedObjectPtr<TAssembly> assembly(new TAssembly);
  kelo::parsers::regex::testing::ExpectSteps(*assembly, steps);
}

// An expression is a plain string to the C++ compiler, so a mistake in one shows only at run time.
// Each table is checked with the handler that uses it.
TEST(BelimedTest, EveryRowOfBothTablesCompiles) {
  kelo::parsers::regex::testing::ExpectEveryRowCompiles<CTokenAssemblyBelimedVar01>(Var01Expressions());
  kelo::parsers::regex::testing::ExpectEveryRowCompiles<CTokenAssemblyBelimedVar02>(Var02Expressions());
}

// The expected tokens are written as kind=value: 0 running, 1 device, 2 cycle counter, 3 program,
// 6 succeeded, 11 time, 12 text, 16 start date. Groups arrive from the highest to the lowest with
// the whole line last, so the batch line gives counter, time, date and then text. A time without a
// date shows the zero date 30.12.1899.
TEST(BelimedTest, VariantALinesGiveTheirValues) {
  // The points row asks for exactly twenty; with one more or less the line would fall to the
  // catch-all row and end nothing.
  const std::string kPoints(20, '.');
  const std::string kAo = "Ao = 3000 , Desinfektion i. O.";
  // "Kopf" is expected twice: once when it is read, and again after the title has opened the
  // cycle, so that the new record holds it too. The lines that end a cycle give their text before
  // "0=false", while the cycle is still open.
  ExpectSteps<CTokenAssemblyBelimedVar01>({
      {"Kopf", {"12=Kopf"}},
      {"Belimed Sterilisator", {"0=false", "0=true", "6=false", "12=Kopf", "12=Belimed Sterilisator"}},
      {"Maschinennummer 4711", {"1=4711", "12=Maschinennummer 4711"}},
      {"23.05.2011 10:15 Batch No. 88",
       {"2=88", "11=30.12.1899 10:15:00", "16=23.05.2011 00:00:00", "12=23.05.2011 10:15 Batch No. 88"}},
      {"Programm P3", {"3=P3", "12=Programm P3"}},
      {"Instrumente Gr}n|", {"12=Instrumente Gr\xFCn\xF6"}},
      {"Schritt 1", {"3=P3 - Instrumente Gr\xFCn\xF6", "12=Schritt 1"}},
      {"Vorvakuum 10:20", {"11=30.12.1899 10:20:00", "12=Vorvakuum 10:20"}},
      // Disinfected counts only after a service line.
      {kAo, {"12=" + kAo}},
      {"Kunden Service 12", {"12=Kunden Service 12"}},
      {kAo, {"6=true", "12=" + kAo}},
      // The finished line comes before the program row.
      {"Programm P3 korrekt beendet", {"6=true", "12=Programm P3 korrekt beendet"}},
      {kPoints, {"12=" + kPoints, "0=false"}},
      {"Door Position open", {"12=Door Position open", "0=false"}},
  });
}

// 45 minutes after 10:15 is 11:00; counted from the second program line it would be 11:15. 20
// minutes after 23:50 passes midnight and gives 00:10. The last cycle shows that a title forgets
// the start of the cycle before it: its 12 minutes give no time.
TEST(BelimedTest, VariantBLinesGiveTheirValues) {
  const std::string kTitle = "Maschine 123 Zyklus 4567 23.05.11";
  ExpectSteps<CTokenAssemblyBelimedVar02>({
      {kTitle, {"0=false", "0=true", "6=false", "16=23.05.2011 00:00:00", "2=4567", "1=Q123", "12=" + kTitle}},
      {"P3 Universal 10:15", {"11=30.12.1899 10:15:00", "3=P3", "12=P3 Universal 10:15"}},
      // Only the first program line's time is the start.
      {"P4 Universal 10:30", {"11=30.12.1899 10:30:00", "3=P4", "12=P4 Universal 10:30"}},
      {"BEENDET 45", {"11=30.12.1899 11:00:00", "6=true", "12=BEENDET 45", "0=false"}},
      {kTitle, {"0=false", "0=true", "6=false", "16=23.05.2011 00:00:00", "2=4567", "1=Q123", "12=" + kTitle}},
      {"P3 Nacht 23:50", {"11=30.12.1899 23:50:00", "3=P3", "12=P3 Nacht 23:50"}},
      {"ABGEBROCHEN nach 20 min", {"11=30.12.1899 00:10:00", "6=false", "12=ABGEBROCHEN nach 20 min", "0=false"}},
      // Before any program line there is no start: no end time either,
      // never midnight of the zero date.
      {kTitle, {"0=false", "0=true", "6=false", "16=23.05.2011 00:00:00", "2=4567", "1=Q123", "12=" + kTitle}},
      {"ABGEBROCHEN 12", {"6=false", "12=ABGEBROCHEN 12", "0=false"}},
  });
}

// The values looked for after the golden comparison are written out by hand, so a golden file
// renewed with a wrong value still fails the test.
TEST(BelimedTest, AVariantAPrintoutGivesItsGoldenRecordHoweverItIsCut) {
  std::string record = ExpectGoldenHoweverCut(
      {MakeParser, ReadFixture(kFolder + "fixtures/belimed_a.txt"), kFolder + "golden/belimed_a.dump"});
  // Properties 4 and 5 are start and end, 7 is the result and 9 the program. The dump writes the
  // month first, so 23.05.2011 appears as 5/23/2011.
  EXPECT_NE(record.find("property 4 vt 7 = 5/23/2011 10:15:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 5 vt 7 = 5/23/2011 10:40:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(record.find("property 9 vt 8 = P3 - Instrumente Gr\\xFCn\\xF6\n"), std::string::npos);
  // The line printed above the title must stand directly before it in the record's text.
  EXPECT_NE(record.find(DumpedText("Kopf\nBelimed")), std::string::npos);
  EXPECT_EQ(record.find(DumpedText("after")), std::string::npos);
}

TEST(BelimedTest, AVariantBPrintoutGivesItsGoldenRecordHoweverItIsCut) {
  GoldenCase printout{MakeParser, ReadFixture(kFolder + "fixtures/belimed_b.txt"), kFolder + "golden/belimed_b.dump"};
  // Without this subtype the printout would be read as variant A, which has no row for its title.
  printout.device = WithSubtype(kSubtypeShortPrintout);
  std::string record = ExpectGoldenHoweverCut(printout);
  EXPECT_NE(record.find("property 10 vt 8 = Q123\n"), std::string::npos);
  EXPECT_NE(record.find("property 4 vt 7 = 5/23/2011 10:15:00 AM\n"), std::string::npos);
  // This variant prints no end time: 11:00 is the start at 10:15 with the printed minutes added.
  EXPECT_NE(record.find("property 5 vt 7 = 5/23/2011 11:00:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(record.find(DumpedText("P3 Universal 10:15\n")), std::string::npos);
}

// A title sends running false before running true, so a cycle still open is closed first and the
// repeated title begins a new one.
TEST(BelimedTest, ARepeatedTitleClosesTheCycleItOpenedAsFailed) {
  GoldenCase printout{MakeParser, ReadFixture(kFolder + "fixtures/belimed_b.txt"), kFolder + "golden/belimed_b.dump"};
  printout.device = WithSubtype(kSubtypeShortPrintout);
  std::string first = kelo::parsers::regex::testing::ExpectRepeatedOpeningStartsAfresh(
      printout, printout.fixture.find("Sterilisation"));
  // Result 2 is a failed cycle, 1 a good one: the title set succeeded to false and no "BEENDET"
  // line came to change it.
  EXPECT_NE(first.find("      property 7 vt 19 = 2\n"), std::string::npos);
}

// A later description with another subtype switches the variant.
TEST(BelimedTest, TheSubtypeChoosesTheVariantAtEachDescription) {
  CTestHost host;
  WithSubtype(0)(host);
  CComPtr<IParser> parser = MakeParser();
  ASSERT_EQ(host.Attach(parser.Get()), S_OK);
  std::string b = ReadFixture(kFolder + "fixtures/belimed_b.txt");
  // The bytes are accepted, but no line of printout B opens a cycle in variant A, so there is no
  // record.
  EXPECT_EQ(host.Feed(b), S_OK);
  EXPECT_TRUE(host.Records().empty());
  WithSubtype(kSubtypeShortPrintout)(host);
  // The same parser is described again without being attached anew, which must be enough to
  // replace its handler and filters.
  ASSERT_EQ(parser->DescribeDevice(host.Device().GetDispatch()), S_OK);
  EXPECT_EQ(host.Feed(b), S_OK);
  // Exactly one record: the bytes fed under the other variant leave nothing behind.
  ASSERT_EQ(host.Records().size(), 1u);
  EXPECT_NE(DumpStorage(host.Records()[0]).find("property 10 vt 8 = Q123\n"), std::string::npos);
  host.Detach();
}

// The subtype that picks handler and filters comes with the description, so before it there is
// nothing to read the bytes with.
TEST(BelimedTest, BytesTicksAndRequestsBeforeTheDeviceIsDescribedAreRefused) {
  kelo::parsers::regex::testing::ExpectRefusedUntilDescribed(MakeParser, "Belimed\r\n");
}

// Cut off before its end, with NUL bytes and an endless line: the record
// holds what came and the time-out ends it as a failed cycle.
TEST(BelimedTest, ABrokenOffPrintoutEndsByItsTimeOutAsAFailedCycle) {
  std::string printout = ReadFixture(kFolder + "fixtures/belimed_b.txt");
  // The cut falls just before the finishing line. If the fixture lost that word, find would give
  // npos and resize would throw.
  printout.resize(printout.find("BEENDET"));
  // The length 10 is needed because the literal holds NUL bytes; without it the string would end
  // at the first one and be empty. The 100000 letters have no line end after them.
  printout += std::string("\0\0Dr\0uck\r\n", 10) + std::string(100000, 'x');
  // 1800001 is one more than the family's gcsRecordingTimeout of 1800000, so the open cycle runs
  // into that time-out.
  kelo::parsers::testing::ReplayResult result = kelo::parsers::testing::Replay(
      MakeParser, printout, kelo::parsers::testing::ReplayMode::kWhole, 0, 10, 1800001, {},
      WithSubtype(kSubtypeShortPrintout));
  ASSERT_EQ(result.records.size(), 1u);
  // The time-out ends the cycle but not the connection.
  EXPECT_EQ(result.linkState, kLinkConnected);
  EXPECT_NE(result.records[0].find("      property 7 vt 19 = 2\n"), std::string::npos);
  // The control filter drops the NUL bytes, so the pieces of the word join to "Druck".
  EXPECT_NE(result.records[0].find(DumpedText("\nDruck\n")), std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::belimed
