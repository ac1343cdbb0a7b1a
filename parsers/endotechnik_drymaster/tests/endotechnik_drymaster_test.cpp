// The DryMaster parser: a line's tables and tokens, the channels whose
// hose filter a line shows, and cycles against their golden records
// however the lines are cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "parsers/endotechnik_drymaster/endotechnik_drymaster_family.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/shell/shell_parser_object.h"

namespace kelo::parsers::drymaster {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Tokens;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/endotechnik_drymaster/tests/";

auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<DryMasterFamily>>;

Tokens TokensOf(const std::string& line) {
  CManagedObjectPtr<CTokenAssemblyDryMaster> assembly = MakeManaged<CTokenAssemblyDryMaster>();
  return kelo::parsers::regex::testing::Feed(*assembly, line);
}

// The text line of the tokens that starts with the label, each run of
// blanks as one.
std::string LineOf(const Tokens& tokens, const std::string& label) {
  for (const std::string& token : tokens) {
    if (token.rfind("12=" + label, 0) != 0) continue;
    std::string line;
    for (char c : token.substr(3)) {
      if (c != ' ' || line.empty() || line.back() != ' ') line += c;
    }
    return line;
  }
  return "none";
}

// A 27-cell line of the channel; cells 25, 26 are channel 1's hose filter.
std::string LineOfChannel(const std::string& channel) {
  return "DM-4;SN1;" + channel +
         ";U;E;P;Auto;;7;5;9;3;2;2021;8;10;9;3;2;2021;1;5;0;20210115093000;OK;20210120101500;Change";
}

TEST(DryMasterTest, ALineIsOneWholeCycle) {
  const Tokens tokens = TokensOf(LineOfChannel("1"));
  ASSERT_GE(tokens.size(), 4u);
  EXPECT_EQ(tokens[0], "0=true");
  EXPECT_EQ(tokens[1], "1=SN1");
  EXPECT_EQ(tokens[2], "8=03.02.2021 07:05:09");
  EXPECT_EQ(tokens[tokens.size() - 3], "6=true");
  EXPECT_EQ(tokens[tokens.size() - 2], "9=03.02.2021 08:10:09");
  EXPECT_EQ(tokens.back(), "0=false");
}

// Channel c shows its own hose filter, cells 25 + 2(c - 1) and 26 + 2(c - 1);
// a channel the line holds no cells of, or none at all, shows them invalid.
TEST(DryMasterTest, EachChannelShowsItsOwnHoseFilter) {
  struct Case {
    std::string line;
    const char* hose;  // the hose filter's row
  } cases[] = {
      {LineOfChannel("1"), "Hose filter | Change | 20.01.2021 10:15:00"},
      {LineOfChannel("2") + ";20210201080000;Good", "Hose filter | Good | 01.02.2021 08:00:00"},
      {LineOfChannel("2"), "Hose filter | Invalid record | Invalid record"},
      {LineOfChannel("0"), "Hose filter | Invalid record | Invalid record"},
      {LineOfChannel("-1"), "Hose filter | Invalid record | Invalid record"},
      {LineOfChannel("999999999"), "Hose filter | Invalid record | Invalid record"},
      {LineOfChannel("2147483647"), "Hose filter | Invalid record | Invalid record"},
      {LineOfChannel("one"), "Hose filter | Invalid record | Invalid record"},
      {"DM-4;SN1;1;U;E;P;Auto;;7;5;9;3;2;2021;8;10;9;3;2;2021;1;5;0;20210115093000;OK;;Change",
       "Hose filter | Change | Invalid record"},
      // A filter date of fewer than eight digits is no date (not today's).
      {"DM-4;SN1;1;U;E;P;Auto;;7;5;9;3;2;2021;8;10;9;3;2;2021;1;5;0;20210115093000;OK;2021;Change",
       "Hose filter | Change | Invalid record"},
      {"DM-4;SN1;1;U;E;P;Auto;;7;5;9;3;2;2021;8;10;9;3;2;2021;1;5;0;20210115093000;OK;2021-01-20;Change",
       "Hose filter | Change | 20.01.2021 00:00:00"},
      {"DM-4;SN1;1;U;E;P;Auto;;7;5;9;3;2;2021;8;10;9;3;2;2021;1;5;0;20210115093000;OK;2021-01-20 10:15;Change",
       "Hose filter | Change | 20.01.2021 10:15:00"},
      {"DM-4;SN1;1;U;E;P;Auto;;7;5;9;3;2;2021;8;10;9;3;2;2021;1;5;0;20210115093000;OK;2021-13-20;Change",
       "Hose filter | Change | Invalid record"},
  };
  for (const Case& c : cases) {
    const Tokens tokens = TokensOf(c.line);
    EXPECT_EQ(LineOf(tokens, "Hose filter"), c.hose) << c.line;
    // The compressor filter's cells are never a channel's.
    EXPECT_EQ(LineOf(tokens, "Compressor filter"), "Compressor filter | OK | 15.01.2021 09:30:00")
        << c.line;
  }
}

TEST(DryMasterTest, DurationsCountTheirHoursInFull) {
  struct Case {
    const char* cells;  // hours;minutes;seconds
    const char* duration;
  } cases[] = {
      {"1;5;0", "Duration | 1:05:00"},   {"30;0;0", "Duration | 30:00:00"}, {"0;0;59", "Duration | 0:00:59"},
      {"-1;0;0", "Duration | Invalid record"}, {"x;0;0", "Duration | Invalid record"},
      {"999999999;0;0", "Duration | Invalid record"},
  };
  for (const Case& c : cases) {
    const std::string line = std::string("DM;SN;1;U;E;P;A;;7;5;9;3;2;2021;8;10;9;3;2;2021;") + c.cells + ";;OK;;";
    EXPECT_EQ(LineOf(TokensOf(line), "Duration"), c.duration) << c.cells;
  }
}

// Only a line that holds the whole cycle documents one that finished.
TEST(DryMasterTest, OnlyACompleteLineClaimsAFinishedCycle) {
  struct Case {
    std::string line;
    bool finished;
  } cases[] = {
      {LineOfChannel("1"), true},
      {"DM;SN;1;U;E;P;A;;7;5;9;3;2;2021;8;10;9;3;2;2021;1;5;0;;OK", true},
      {"DM;SN;1;U;E;P;A;;7;5;9;3;2;2021;8;10;9;3;2;2021;1;5;0;", false},
      {"DM;SN;1;U;E;P;A;;7;5;9;3;2;2021;8;10;9;3;2;2021;1;x;0;;OK", false},
      {"DM;SN;1;U;E;P;A;;7;5;9;3;2;2021;8;10;9;31;2;2021;1;5;0;;OK", false},
      {"DM;SN;1;U;E;P;A;;7;5;9;3;2;2021;6;10;9;3;2;2021;1;5;0;;OK", false},
      {"x", false},
  };
  for (const Case& c : cases) {
    const Tokens tokens = TokensOf(c.line);
    const bool claimed = std::find(tokens.begin(), tokens.end(), "6=true") != tokens.end();
    EXPECT_EQ(claimed, c.finished) << c.line;
  }
}

GoldenCase Cycles(const std::string& name, std::size_t records) {
  GoldenCase cycles{MakeParser, ReadFixture(kFolder + "fixtures/" + name + ".csv"), kFolder + "golden/" + name + ".dump"};
  cycles.records = records;
  cycles.tick_ms = 0;
  return cycles;
}

TEST(DryMasterTest, AChannelOneCycleGivesItsGoldenRecordHoweverCut) {
  // Channel 1 from 07:05:09 on 3.2.2021 to 08:10:09, 1:05:00.
  const std::string records = ExpectGoldenHoweverCut(Cycles("channel_one", 1));
  EXPECT_NE(records.find("property 10 vt 8 = SN12345\n"), std::string::npos);
  EXPECT_NE(records.find("property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(records.find("property 4 vt 7 = 2/3/2021 7:05:09 AM\n      property 5 vt 7 = 2/3/2021 8:10:09 AM\n"),
            std::string::npos);
  EXPECT_NE(records.find(DumpedText("Date | 03.02.2021 | 03.02.2021\nTime | 07:05:09   | 08:10:09\n")),
            std::string::npos);
  EXPECT_NE(records.find(DumpedText("\nDuration | 1:05:00\n")), std::string::npos);
  EXPECT_NE(records.find(DumpedText("\nHose filter       | Change | 20.01.2021 10:15:00\n")), std::string::npos);
}

TEST(DryMasterTest, ChannelTwoAndAShortLineGiveTheirGoldenRecordsHoweverCut) {
  // Channel 2 from 22:00:00 on 1.2.2021 for 30:00:00, its hose filter's
  // cells beyond the 27-cell line; then the line "x", a cycle of its own
  // that names no device and documents no finished cycle.
  const std::string records = ExpectGoldenHoweverCut(Cycles("channel_two_and_short", 2));
  const std::size_t second = records.find("----\n");
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(records.find(DumpedText("\nDuration | 30:00:00\n")), std::string::npos);
  EXPECT_NE(records.find(DumpedText("\nHose filter       | Invalid record | Invalid record\n")), std::string::npos);
  EXPECT_LT(records.find("property 7 vt 19 = 1\n"), second);
  EXPECT_NE(records.find("property 7 vt 19 = 2\n", second), std::string::npos);
  EXPECT_EQ(records.find("property 10 vt 8", second), std::string::npos);
  EXPECT_NE(records.find(DumpedText("Cabinet             | x\nSerial number       | Invalid record\n"), second),
            std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::drymaster
