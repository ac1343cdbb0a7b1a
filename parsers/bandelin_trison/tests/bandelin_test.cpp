// The Bandelin Trison process log: its lines one at a time against the
// tokens they give, and a whole log entry against its golden record however
// it is cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/bandelin_trison/bandelin_expressions.h"
#include "parsers/bandelin_trison/bandelin_trison_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/bandelin_trison/token_assembly_bandelin.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/expression_table_check.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"

using kelo::parsers::bandelin::CTokenAssemblyBandelinTrison;

namespace kelo::parsers::bandelin {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::Feed;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/bandelin_trison/tests/";

auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<BandelinFamily>>;

std::string Padded(const std::string& label, std::size_t blanks, const std::string& value) {
  return label + std::string(blanks, ' ') + value;
}

TEST(BandelinTest, EveryRowOfTheTableCompiles) {
  kelo::parsers::regex::testing::ExpectEveryRowCompiles<CTokenAssemblyBandelinTrison>(Expressions());
}

TEST(BandelinTest, LabelsArePaddedByTheirUtf16Length) {
  struct Case {
    std::string line, layout;
  } cases[] = {
      {"Vorgang:   Reinigung", Padded("Vorgang:", 23, "Reinigung")},
      // Three UTF-16 units, nine bytes, then the colon.
      {"\xE9\x96\x8B\xE5\xA7\x8B\xE5\xA7\x8B: x", Padded("\xE9\x96\x8B\xE5\xA7\x8B\xE5\xA7\x8B:", 27, "x")},
      {"  no colon", Padded("", 31, "no colon")},
      {std::string(35, 'L') + ": v", std::string(35, 'L') + ":v"},
  };
  for (const Case& c : cases) EXPECT_EQ(CTokenAssemblyBandelinTrison::ColumnLayout(c.line), c.layout) << c.line;
}

TEST(BandelinTest, EntriesOfTheLog) {
  CManagedObjectPtr<CTokenAssemblyBandelinTrison> assembly(new CTokenAssemblyBandelinTrison);
  std::vector<Step> steps = {
      {"read file log", {"0=false", "0=true", "6=false"}},
      {"#1: 05.03.2021", {"0=false", "0=true", "6=false"}},
      {"S/N: 4711", {"1=4711", "12=" + Padded("S/N:", 27, "4711")}},
      {"Vorgang: Reinigung", {"3=Reinigung", "12=" + Padded("Vorgang:", 23, "Reinigung")}},
      {"Start: 05.03.2021/14:07",
       {"17=30.12.1899 14:07:00", "16=05.03.2021 00:00:00", "12=" + Padded("Start:", 25, "05.03.2021/14:07")}},
      {"Ende: 14:22", {"21=30.12.1899 14:22:00", "12=" + Padded("Ende:", 26, "14:22")}},
      {"Prozess erfolgreich", {"6=true", "12=" + Padded("", 31, "Prozess erfolgreich")}},
      {"SW: 1.02", {"7=Prozess erfolgreich", "12=" + Padded("SW:", 28, "1.02")}},
      // The next entry names the device again.
      {"# 2 :", {"0=false", "0=true", "6=false", "1=4711"}},
      {"data end", {"0=false"}},
  };
  for (const Step& step : steps) EXPECT_EQ(Feed(*assembly, step.line), step.tokens) << step.line;
}

TEST(BandelinTest, ALogGivesItsGoldenRecordHoweverItIsCut) {
  GoldenCase log{MakeParser, ReadFixture(kFolder + "fixtures/bandelin_log.txt"), kFolder + "golden/bandelin_log.dump"};
  std::string record = ExpectGoldenHoweverCut(log);
  EXPECT_NE(record.find("property 4 vt 7 = 3/5/2021 2:07:00 PM\n"), std::string::npos);
  EXPECT_NE(record.find("property 5 vt 7 = 3/5/2021 2:22:00 PM\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(record.find("property 9 vt 8 = Reinigung\n"), std::string::npos);
  // The end-of-file line ends the process and is no text line.
  EXPECT_EQ(record.find(DumpedText("end of file")), std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::bandelin
