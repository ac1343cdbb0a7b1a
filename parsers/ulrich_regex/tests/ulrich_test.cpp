// The Ulrich printout: its lines one at a time against the tokens they
// give, whole printouts against their golden records however they are cut,
// and printouts cut off or garbled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/ulrich_regex/ulrich_regex_family.h"
#include "parsers/shell/shell_parser_object.h"

using kelo::parsers::ulrich::CParseDataUlrich;

namespace kelo::parsers::ulrich {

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

const std::string kFolder = KELO_SOURCE_DIR "/parsers/ulrich_regex/tests/";

// The whole-printout tests run through the complete shell parser object built from UlrichFamily,
// whereas the line test below feeds CParseDataUlrich directly.
auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<UlrichFamily>>;

// One data object takes all the steps in turn, so the fault mark set by a numbered line carries
// over to later steps. Reordering or removing steps therefore changes what the signature lines are
// expected to give.
TEST(UlrichTest, EveryRowOfTheTableCompilesAndEveryKindOfLine) {
  CManagedObjectPtr<CParseDataUlrich> data(new CParseDataUlrich);
  // Pins the size of the expression table: adding or dropping an expression has to be matched
  // here.
  EXPECT_EQ(data->GetExpressionCount(), 5u);
  // The mark set by the line "2) ..." keeps the first bare signature from giving 6=true; the
  // header with AB124 clears it, so the last signature gives 6=true before 0=false. A signature
  // line with a name after the colon gives only its text.
  std::vector<Step> steps = {
      {"Ulrich KARIBA 2 [AB123]\n", {"0=true", "6=false", "1=AB123", "12=Ulrich KARIBA 2 [AB123]"}},
      // Case-sensitive; without a bracketed serial only a text line.
      {"ULRICH KARIBA\n", {"12=ULRICH KARIBA"}},
      {"Ulrich ASSUAN\n", {"12=Ulrich ASSUAN"}},
      {"2) T\x81r offen\n", {"6=false", "12=2) T\xFCr offen"}},
      {"Patient: 4711\n", {"22=vt8204", "12=Patient: 4711"}},
      {"Unterschrift: Meier\n", {"12=Unterschrift: Meier"}},
      {"\n", {"12="}},
      {"\xC9\xCD\xCD\xBB\n", {"12=+--+"}},
      {"\xBA Wert \xBA\n", {"12=| Wert |"}},
      // A numbered line was printed: the signature does not make it good.
      {"Unterschrift:\n", {"12=Unterschrift:", "0=false"}},
      {"Ulrich KARIBA 2 [AB124]\n", {"0=true", "6=false", "1=AB124", "12=Ulrich KARIBA 2 [AB124]"}},
      {"Unterschrift:\n", {"12=Unterschrift:", "6=true", "0=false"}},
  };
  // The complete token list is compared, so a token too many fails as well as one missing.
  for (const Step& step : steps) EXPECT_EQ(FeedData(*data, step.line), step.tokens) << step.line;
}

TEST(UlrichTest, APrintoutGivesItsGoldenRecordsHoweverItIsCut) {
  GoldenCase printout{MakeParser, ReadFixture(kFolder + "fixtures/ulrich_cycle.txt"),
                      kFolder + "golden/ulrich_cycle.dump"};
  printout.records = 2;
  printout.tick_ms = 0;
  std::string records = ExpectGoldenHoweverCut(printout);
  // NUL bytes between the bytes and an endless line ahead change nothing.
  ExpectNoiseLeavesTheRecords(printout);
  // The dump separates records with this line. Text before it belongs to the first record, and a
  // search started at second sees only what follows.
  std::size_t second = records.find("----\n");
  // Without a separator substr would return the whole dump, and the checks on the first record
  // could match text from elsewhere.
  ASSERT_NE(second, std::string::npos);
  std::string first_record = records.substr(0, second);
  // The first cycle printed a fault line, the second none.
  EXPECT_NE(first_record.find("      property 7 vt 19 = 2\n"), std::string::npos);
  EXPECT_NE(records.find("      property 7 vt 19 = 1\n", second), std::string::npos);
  EXPECT_NE(first_record.find("property 10 vt 8 = AB123\n"), std::string::npos);
  EXPECT_NE(first_record.find("property 4096 vt 8 = 4711\n"), std::string::npos);
  EXPECT_NE(records.find("property 4096 vt 8 = 0815\n", second), std::string::npos);
  EXPECT_NE(first_record.find(DumpedText("T\xFCr offen")), std::string::npos);
  EXPECT_NE(first_record.find(DumpedText("| Programm 134 |")), std::string::npos);
  // Searched for in the whole dump, so neither record may hold these texts.
  EXPECT_EQ(records.find(DumpedText("Vorlauf")), std::string::npos);
  EXPECT_EQ(records.find(DumpedText("nach dem Zyklus")), std::string::npos);
}

TEST(UlrichTest, BadInputGivesARecordAsFarAsTheDataGoesAndNeverASuccess) {
  const std::string header = "Ulrich KARIBA 2 [AB123]\r\n";
  // The NUL case passes its length of 39, since a string built from the literal alone would stop
  // at the NUL after 18 characters. The printout without a signature has to give 2, as a cycle
  // with a fault line does, and a repeated header must not add a second record.
  const BadInputCase cases[] = {
      {"cut off", header + "Programm 134\r\n", "      property 7 vt 19 = 2\n"},
      {"NUL bytes", std::string("Ulrich KARIBA 2 [A\0B1]\r\nUnterschrift:\r\n", 39), "property 10 vt 8 = AB1\n"},
      {"repeated header", header + header + "Unterschrift:\r\n", "      property 7 vt 19 = 1\n"},
      {"endless line", header + std::string(100000, 'x') + "\r\nUnterschrift:\r\n", "      property 7 vt 19 = 1\n"},
  };
  ExpectOneRecordEach(MakeParser, cases, 120001);
}

}  // namespace
}  // namespace kelo::parsers::ulrich
