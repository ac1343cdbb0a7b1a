// The parser of manually operated processes: lines cut at 120 bytes, empty
// lines and control bytes left out, OEM text as ANSI, the ending request
// and the bound of a record, against golden records however the lines are
// cut.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "parsers/framework/testing/test_host.h"
#include "parsers/quorvane_manuallyoperated/quorvane_manuallyoperated_family.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/shell/shell_parser_object.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::parsers::manual {
namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::testing::CTestHost;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::testing::ReplayMode;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/quorvane_manuallyoperated/tests/";
constexpr ULONGLONG kTwelveHoursMs = 12ull * 3600 * 1000;

auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<ManuallyOperatedFamily>>;

// What iconv makes of CP850 text as CP1252 (empty when it fails).
std::string IconvOemToAnsi(const std::string& oem) {
  kelo::sys::testing::TempFolder folder("manual_oem");
  const std::string path = (folder / "oem.txt").string();
  std::ofstream(path, std::ios::binary) << oem;
  std::FILE* pipe = popen(("iconv -f CP850 -t CP1252 " + path).c_str(), "r");
  if (pipe == nullptr) return {};
  std::string out;
  char buffer[256];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  return pclose(pipe) == 0 ? out : std::string();
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

TEST(ManuallyOperatedTest, LinesGiveTheirGoldenRecordHoweverCut) {
  // A line of 300 characters, empty lines (CR LF, LF CR and LF LF), control
  // bytes, OEM text, a last line; twelve hours of silence end the record.
  GoldenCase lines{MakeParser, ReadFixture(kFolder + "fixtures/lines.txt"), kFolder + "golden/lines.dump"};
  lines.tick_ms = 0;
  lines.finish_ms = kTwelveHoursMs;
  const std::string records = ExpectGoldenHoweverCut(lines);
  const std::string digits = "0123456789";
  std::string first;
  for (int i = 0; i < 12; ++i) first += digits;
  const std::string rest = first.substr(0, 60);
  EXPECT_NE(records.find(DumpedText(first + "\n" + first + "\n" + rest + "\nTemperature okdone\n")), std::string::npos)
      << records;
  const std::string ansi = IconvOemToAnsi("Stra\xe1" "e \x81" "ber 134\xf8" "C");
  ASSERT_EQ(ansi, "Stra\xdf" "e \xfc" "ber 134\xb0" "C") << "iconv -f CP850 -t CP1252";
  EXPECT_NE(records.find(DumpedText("\n" + ansi + "\nend\n")), std::string::npos);
  // No line claims how the process went, and the time-out is no word that
  // it is done: the record is not documented as completed.
  EXPECT_NE(records.find("property 7 vt 19 = 2\n"), std::string::npos);
}

TEST(ManuallyOperatedTest, TheEndingRequestClosesACompletedRecord) {
  CTestHost host;
  CComPtr<IParser> parser = MakeParser();
  ASSERT_TRUE(parser);
  ASSERT_EQ(host.Attach(parser.Get()), S_OK);
  host.Feed("first\r\n\r\n");
  host.Tick();
  ASSERT_EQ(host.RequestEnd(), S_OK);
  ASSERT_EQ(host.Records().size(), 1u);
  // An empty line opens nothing; the next line opens the next record.
  host.Feed("\r\n\nsecond\r\n");
  host.Tick();
  ASSERT_EQ(host.RequestEnd(), S_OK);
  host.Detach();
  parser = nullptr;
  ASSERT_EQ(host.Records().size(), 2u);
  const std::string first = kelo::parsers::testing::DumpStorage(host.Records()[0]);
  const std::string second = kelo::parsers::testing::DumpStorage(host.Records()[1]);
  EXPECT_NE(first.find(DumpedText("first")), std::string::npos);
  EXPECT_EQ(first.find(DumpedText("second")), std::string::npos);
  EXPECT_NE(second.find(DumpedText("second")), std::string::npos);
  EXPECT_NE(first.find("property 7 vt 19 = 1\n"), std::string::npos) << first;
  EXPECT_NE(second.find("property 7 vt 19 = 1\n"), std::string::npos) << second;
}

TEST(ManuallyOperatedTest, AFullRecordClosesAndTheNextLineOpensAnother) {
  std::string input;
  for (std::size_t i = 0; i < kMaxRecordLines + 1; ++i) input += "x\n";
  kelo::parsers::testing::ReplayResult result =
      kelo::parsers::testing::Replay(MakeParser, input, ReplayMode::kWhole, 0, 0, kTwelveHoursMs);
  ASSERT_EQ(result.records.size(), 2u);
  EXPECT_EQ(Count(result.records[0], DumpedText("x\n")), kMaxRecordLines);
  EXPECT_EQ(Count(result.records[1], DumpedText("x\n")), 1u);
  EXPECT_NE(result.records[0].find("property 7 vt 19 = 2\n"), std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::manual
