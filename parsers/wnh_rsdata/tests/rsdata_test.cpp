// The W&H RS data parser: its records one line at a time against the tokens
// they give, a cycle against its golden record however it is cut, the error
// result, a line too long to read, and the report's table layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/framework/parser_limits.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/described_parser.h"
#include "parsers/regex_module/testing/expression_table_check.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/wnh_rsdata/report_scanner.h"
#include "parsers/wnh_rsdata/token_assembly_wh.h"
#include "parsers/wnh_rsdata/wnh_rsdata_family.h"

using kelo::parsers::wnh_rsdata::CTokenAssemblyWh;
using kelo::parsers::wnh_rsdata::kMaxLineBytes;

namespace kelo::parsers::wnh_rsdata {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::SensorsPreparer;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/wnh_rsdata/tests/";

auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<WhRsDataFamily>>;

void ExpectSteps(const std::vector<Step>& steps) {
  CManagedObjectPtr<CTokenAssemblyWh> assembly(new CTokenAssemblyWh);
  kelo::parsers::regex::testing::ExpectSteps(*assembly, steps);
}

GoldenCase Cycle() {
  GoldenCase cycle{MakeParser, ReadFixture(kFolder + "fixtures/rsdata_cycle.txt"), kFolder + "golden/rsdata_cycle.dump"};
  cycle.prepare = SensorsPreparer(kRecordSensors);
  return cycle;
}

TEST(RsDataTest, EveryRowCompiles) {
  kelo::parsers::regex::testing::ExpectEveryRowCompiles<CTokenAssemblyWh>(RsDataExpressions());
}

TEST(RsDataTest, RecordsGiveTheirValues) {
  const std::string kNop = "25=false";
  ExpectSteps({
      {"Lisa 517 ready", {kNop}},
      // A letter or number out of form, or a letter without a handling.
      {"{>}c001 Program|x", {kNop}},
      {"{>}C01 Program|x", {kNop}},
      {"{>}X001 Other|x", {kNop}},
      {"{>}D003 Serial|LS01~1A", {kNop}},
      {"{>}C001 Program|134 Universal", {kNop}},
      {"{>}C002 Cycle|77", {kNop}},
      // Samples without a start: no cycle is announced.
      {"{>}V001 10:15:30|134.5|2.25", {"11=30.12.1899 10:15:30 {65C31FA0-FCA5-4F32-89A8-BCAFD5A86F01}=13450 "
                                       "{65C31FA1-FCA5-4F32-89A8-BCAFD5A86F01}=225"}},
      {"{>}C003 Time|10:15:00", {kNop}},
      {"{>}C004 Date|23/05/2011", {kNop}},
      // A status gives the cycle three hours more.
      {"{>}S001 Status|Drying", {"29=10800000"}},
      {"{>}E012 Error|Door", {kNop}},
      {"{>}E005 Error|Pressure", {kNop}},
      {"{>}S002 Status|Stop", {"29=10800000", "7=Erreur: 5"}},
      // C001 clears the errors.
      {"{>}C001 Program|134 Universal", {kNop}},
      {"{>}S001 Status|Drying", {"29=10800000"}},
  });
}

TEST(RsDataTest, ACycleGivesItsGoldenRecordHoweverItIsCut) {
  std::string record = ExpectGoldenHoweverCut(Cycle());
  // Start from C4 (day before month) and C3; program, counter and the
  // serial number before its check field.
  EXPECT_NE(record.find("property 4 vt 7 = 5/23/2011 10:15:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 9 vt 8 = 134 Universal\n"), std::string::npos);
  EXPECT_NE(record.find("property 12 vt 19 = 1234\n"), std::string::npos);
  EXPECT_NE(record.find("property 10 vt 8 = LS0123456\n"), std::string::npos);
  EXPECT_EQ(record.find("~3F"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(record.find(DumpedText("OK")), std::string::npos);
  // The report's rows: two cells of 30 characters, a centred row, a rule
  // of the table's width, entities read, an empty row kept.
  EXPECT_NE(record.find(DumpedText("A" + std::string(29, ' ') + "B\n")), std::string::npos);
  EXPECT_NE(record.find(DumpedText("B\n" + std::string(26, ' ') + "Cycle OK\n")), std::string::npos);
  EXPECT_NE(record.find(DumpedText(std::string(60, '-') + "\n")), std::string::npos);
  EXPECT_NE(record.find(DumpedText("W&H Lisa" + std::string(22, ' ') + "134.7 C\n\n")), std::string::npos);
}

// E records 12 and 5: the lowest number is the result, and the cycle is not
// counted good.
TEST(RsDataTest, ErrorRecordsGiveTheLowestErrorAsResult) {
  GoldenCase cycle = Cycle();
  const std::size_t status = cycle.fixture.find("{>}S001");
  cycle.fixture.insert(status, "{>}E012 Error|Door\r\n{>}E005 Error|Pressure\r\n");
  kelo::parsers::testing::ReplayResult result = kelo::parsers::testing::Replay(
      cycle.factory, cycle.fixture, kelo::parsers::testing::ReplayMode::kWhole, 0, 10, 0, cycle.prepare);
  ASSERT_EQ(result.records.size(), 1u);
  const std::string& record = result.records[0];
  EXPECT_NE(record.find("= Erreur: 5\n"), std::string::npos) << record;
  EXPECT_EQ(record.find("property 7 vt 19 = 1\n"), std::string::npos) << record;
}

// A line the cap cannot hold is dropped whole, with a log line: no part of
// it becomes a record, and the lines after it read as usual.
TEST(RsDataTest, ALineTooLongIsDroppedWithALogLine) {
  GoldenCase cycle = Cycle();
  const std::string whole = kelo::parsers::regex::testing::RecordsOf(cycle, kelo::parsers::testing::ReplayMode::kWhole);
  GoldenCase longer = cycle;
  longer.fixture = "{>}C001 Program|" + std::string(kMaxLineBytes, 'x') + "\r\n{>}H001 <table><tr><td>lost" +
                   std::string(kMaxLineBytes, 'y') + "\r\n" + cycle.fixture;
  EXPECT_EQ(kelo::parsers::regex::testing::RecordsOf(longer, kelo::parsers::testing::ReplayMode::kWhole), whole);

  CManagedObjectPtr<CTokenAssemblyWh> assembly(new CTokenAssemblyWh);
  kelo::parsers::CParserLog log;
  std::vector<std::string> lines;
  log.SetSink([&lines](const std::string& line) { lines.push_back(line); });
  assembly->SetLog(&log);
  const std::string bytes = "{>}C001 Program|" + std::string(kMaxLineBytes, 'x') + "\r\n{>}C002 Cycle|1\r\n";
  unsigned offset = 0;
  while (offset < bytes.size()) {
    unsigned consumed = 0;
    assembly->NextToken(bytes.data() + offset, static_cast<unsigned>(bytes.size() - offset), consumed);
    ASSERT_GT(consumed, 0u);
    offset += consumed;
  }
  EXPECT_FALSE(assembly->IsDropping());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("dropped"), std::string::npos);
}

TEST(RsDataTest, TheReportTableLaysRowsOut) {
  struct Case {
    const char* name;
    const char* html;
    std::vector<std::string> lines;
  } cases[] = {
      {"spans 1, 1, 2", "<table><tr><td>a</td><td>b</td><td colspan=2>c</td></tr></table>",
       {"a" + std::string(14, ' ') + "b" + std::string(14, ' ') + "c"}},
      {"300 px, then the default again",
       "<TABLE WIDTH=300><TR><TD>a</TD><TD>b</TD></TR></TABLE><table><tr><td>a</td><td>b</td></tr></table>",
       {"a" + std::string(24, ' ') + "b", "a" + std::string(29, ' ') + "b"}},
      {"a text wider than its column stays whole",
       "<table width=60><tr><td>abcdefghijklmn</td><td>x</td></tr></table>", {"abcdefghijklmnx"}},
      {"two pieces in a cell, text outside cells dropped",
       "<table>lost<tr>lost<td>a<b>b</b></td></tr></table>", {"a b"}},
      {"unclosed cells and rows", "<table><tr><td>a<td>b</tr><tr><td>c<tr><td>d</table>",
       {"a" + std::string(29, ' ') + "b", "c", "d"}},
      {"the device's ANSI text", "<table><tr><td>St\xE9rilis\xE9</td></tr></table>", {"St\xE9rilis\xE9"}},
      {"a syntax fault", "<table><tr><td>c</td></tr =><tr><td>d</td></tr></table>", {"c", "d"}},
  };
  CReportScanner scanner;
  for (const Case& c : cases) EXPECT_EQ(scanner.Scan(c.html), c.lines) << c.name;
}

TEST(RsDataTest, BytesBeforeTheDeviceIsDescribedAreRefused) {
  kelo::parsers::regex::testing::ExpectRefusedUntilDescribed(
      MakeParser, "{>}C001 Program|P\r\n{>}C003 T|10:15:00\r\n{>}C004 D|23/05/2011\r\n{>}V001 10:15:30|1\r\n");
}

}  // namespace
}  // namespace kelo::parsers::wnh_rsdata
