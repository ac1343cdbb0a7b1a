// The Zirbus parser: the tokens of the process log's lines (cycle numbers,
// stages, samples, alarms, end codes, restarts, the dates it reads), and
// whole logs against their golden records however the bytes are cut.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/zirbus_generic/zirbus_generic_family.h"

namespace kelo::parsers::zirbus {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::SensorsPreparer;
using kelo::parsers::regex::testing::Tokens;
using kelo::parsers::testing::CTestHost;
using kelo::parsers::testing::DumpStorage;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/zirbus_generic/tests/";

auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<ZirbusGenericFamily>>;

// The tokens that start cycle 12 of the program "Universal (134 °C)" at
// 10:00:00 on device 4711.
const Tokens kStart12 = {"0=false", "0=true", "6=false", "8=12.03.2024 10:00:00", "1=4711", "2=12",
                         "3=Universal (134 \xB0" "C)"};

// A line of the log: its time (seconds after 10:00:00), stage, cycle number
// and alarm; the sensors read 1234, 56, 7, 980.
std::string Line(int seconds, const char* stage, const char* cycle, const char* alarm = "0") {
  char time[32];
  std::snprintf(time, sizeof(time), "12.03.2024 10:%02d:%02d", seconds / 60, seconds % 60);
  return std::string(time) + ";1234;56;7;980;" + stage + ";" + cycle + ";134;Universal;" + alarm + ";4711";
}

std::string Point(int seconds, const char* stage_text) {
  char time[32];
  std::snprintf(time, sizeof(time), "4=12.03.2024 10:%02d:%02d", seconds / 60, seconds % 60);
  return std::string(time) + " 26=" + stage_text + " {1D3A74F0-2FD8-4156-923F-8145B0A85319}=12340 " +
         "{1D3A74F1-2FD8-4156-923F-8145B0A85319}=560 {1D3A74F2-2FD8-4156-923F-8145B0A85319}=70 " +
         "{1D3A74F3-2FD8-4156-923F-8145B0A85319}=980";
}

std::string Alarm(int seconds, const char* code) {
  char time[48];
  std::snprintf(time, sizeof(time), "12=12.03.2024 10:%02d:%02d Alarm: %s", seconds / 60, seconds % 60, code);
  return time;
}

Tokens Joined(std::initializer_list<Tokens> parts) {
  Tokens out;
  for (const Tokens& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

struct Step {
  std::string line;
  Tokens tokens;
};

// The steps' lines through one assembly, in order.
void ExpectSteps(const char* name, const std::vector<Step>& steps) {
  CManagedObjectPtr<CTokenAssemblyZirbusGeneric> assembly = MakeManaged<CTokenAssemblyZirbusGeneric>();
  for (const Step& step : steps) {
    EXPECT_EQ(kelo::parsers::regex::testing::Feed(*assembly, step.line), step.tokens) << name << ": " << step.line;
  }
}

TEST(ZirbusGenericTest, ACycleNumberThatChangesStartsACycle) {
  // 12, 12, 13: a start at the first line, none at the second, and at the
  // third the first cycle ends (running false) ahead of the next start.
  Tokens start13 = kStart12;
  start13[3] = "8=12.03.2024 10:00:20";
  start13[5] = "2=13";
  ExpectSteps("12, 12, 13", {{Line(0, "20", "12"), Joined({kStart12, {Point(0, "Vacuum stage")}})},
                             {Line(10, "20", "12"), {Point(10, "Vacuum stage")}},
                             {Line(20, "20", "13"), Joined({start13, {Point(20, "Vacuum stage")}})}});
  // 18 and 35 are no stage: no point, but a new number still starts.
  ExpectSteps("18, 35", {{Line(0, "18", "12"), kStart12}, {Line(10, "35", "12"), {"25=false"}}});
  // 0 or a cell that is no number starts and ends nothing; the points
  // stay in the cycle at hand.
  ExpectSteps("no number", {{Line(0, "20", "0"), {Point(0, "Vacuum stage")}},
                            {Line(0, "20", "12"), Joined({kStart12, {Point(0, "Vacuum stage")}})},
                            {Line(10, "20", "x"), {Point(10, "Vacuum stage")}},
                            {Line(20, "20", "-12"), {Point(20, "Vacuum stage")}},
                            {Line(30, "20", "0"), {Point(30, "Vacuum stage")}},
                            {Line(40, "20", "12"), {Point(40, "Vacuum stage")}}});
}

TEST(ZirbusGenericTest, AnAlarmIsWrittenOnceUntilItsCodeChanges) {
  ExpectSteps("3, 3, 0, 3", {{Line(0, "23", "12", "3"), Joined({kStart12, {Point(0, "Sterilization"), Alarm(0, "3")}})},
                             {Line(10, "23", "12", "3"), {Point(10, "Sterilization")}},
                             {Line(20, "23", "12", "0"), {Point(20, "Sterilization")}},
                             {Line(30, "23", "12", "3"), {Point(30, "Sterilization")}}});
  ExpectSteps("3, 4, 3", {{Line(0, "23", "12", "3"), Joined({kStart12, {Point(0, "Sterilization"), Alarm(0, "3")}})},
                          {Line(10, "23", "12", "4"), {Point(10, "Sterilization"), Alarm(10, "4")}},
                          {Line(20, "23", "12", "3"), {Point(20, "Sterilization"), Alarm(20, "3")}}});
  // A line of no stage writes no alarm; an end clears the memory.
  ExpectSteps("no stage, end", {{Line(0, "18", "12", "3"), kStart12},
                                {Line(10, "29", "12", "3"),
                                 {Point(10, "END of program, no error(s)"), Alarm(10, "3"),
                                  "7=END of program, no error(s)", "6=true", "0=false"}},
                                {Line(20, "18", "13", "3"), Joined({{"0=false", "0=true", "6=false",
                                                                      "8=12.03.2024 10:00:20", "1=4711", "2=13",
                                                                      "3=Universal (134 \xB0" "C)"}})},
                                {Line(30, "20", "13", "3"), {Point(30, "Vacuum stage"), Alarm(30, "3")}}});
}

TEST(ZirbusGenericTest, SamplesAreTenthsButTheFourthSensor) {
  ExpectSteps("samples", {{"12.03.2024 10:00:00;1234;56;7;980;20;12;134;Universal;0;4711",
                           Joined({kStart12, {Point(0, "Vacuum stage")}})},
                          // An empty or unreadable reading is no sample; -1 is one (the
                          // dump shows the 32-bit samples unsigned).
                          {"12.03.2024 10:00:10;;x;-1;-1;19;12;134;Universal;0;4711",
                           {"4=12.03.2024 10:00:10 26=19 {1D3A74F2-2FD8-4156-923F-8145B0A85319}=4294967286 "
                            "{1D3A74F3-2FD8-4156-923F-8145B0A85319}=4294967295"}}});
}

// An end code ends the cycle after its own line's point, which the record
// keeps; 29 and 45 succeed, 30 and 44 do not.
TEST(ZirbusGenericTest, AnEndCodeEndsTheCycleAfterItsPoint) {
  struct Case {
    const char* code;
    const char* text;
    bool succeeded;
  } cases[] = {
      {"29", "END of program, no error(s)", true},
      {"30", "END of program, program CANCELLED!", false},
      {"44", "Vacuum-air test FAILED!", false},
      {"45", "Vacuum-air test succeeded", true},
  };
  for (const Case& c : cases) {
    Tokens end = {Point(10, c.text), std::string("7=") + c.text};
    if (c.succeeded) end.push_back("6=true");
    end.push_back("0=false");
    ExpectSteps(c.code, {{Line(0, "43", "12"), Joined({kStart12, {Point(0, "Test stage")}})},
                         {Line(10, c.code, "12"), end},
                         // The same number after the end, in no program stage: nothing new.
                         {Line(20, "29", "12"), {Point(20, "END of program, no error(s)"),
                                                 "7=END of program, no error(s)", "6=true", "0=false"}},
                         {Line(30, "18", "12"), {"25=false"}},
                         {Line(40, "17", "12"), {Point(40, "Preheat the chamber")}}});
  }
}

// The same number comes back after a restart: a program stage after its end
// code, or a point more than the recording time-out after the one before.
TEST(ZirbusGenericTest, ARestartWithTheSameNumberStartsACycleAgain) {
  Tokens again = kStart12;
  again[3] = "8=12.03.2024 10:01:00";
  ExpectSteps("after the end", {{Line(0, "20", "12"), Joined({kStart12, {Point(0, "Vacuum stage")}})},
                                {Line(10, "30", "12"), {Point(10, "END of program, program CANCELLED!"),
                                                        "7=END of program, program CANCELLED!", "0=false"}},
                                {Line(60, "20", "12"), Joined({again, {Point(60, "Vacuum stage")}})},
                                {Line(70, "20", "12"), {Point(70, "Vacuum stage")}}});
  Tokens late = kStart12;
  late[3] = "8=12.03.2024 10:02:11";
  ExpectSteps("after a gap", {{Line(0, "23", "12"), Joined({kStart12, {Point(0, "Sterilization")}})},
                              {Line(10, "23", "12"), {Point(10, "Sterilization")}},
                              // 60 s later is the time-out itself: the cycle goes on.
                              {Line(70, "23", "12"), {Point(70, "Sterilization")}},
                              {Line(131, "23", "12"), Joined({late, {Point(131, "Sterilization")}})}});
}

// The texts a line's time is read from (German rules); any other gives an
// empty time.
TEST(ZirbusGenericTest, TheTimesALineAccepts) {
  struct Case {
    const char* text;
    const char* time;
  } cases[] = {
      {"12.03.2024 10:20:30", "12.03.2024 10:20:30"},
      {" 12.03.24  10:20:30 ", "12.03.2024 10:20:30"},
      {"1.3.2024 8:05", "01.03.2024 08:05:00"},
      {"12-03-2024 10:20:30", "12.03.2024 10:20:30"},
      {"03/12/2024 10:20:30", "03.12.2024 10:20:30"},  // day first, as the rules read it
      {"2024-03-12 10:20:30", "12.03.2024 10:20:30"},
      {"12. Mar 2024 10:20:30", "12.03.2024 10:20:30"},
      {"12.03.2024 10:20:30 PM", "12.03.2024 22:20:30"},
      {"12.03.2024", "empty"},  // no time
      {"10:20:30", "empty"},    // no date
      {"12.13.2024 10:20:30", "empty"},
      {"31.02.2024 10:20:30", "empty"},
      {"12.03.2024 25:00:00", "empty"},
      {"12.03.2024 10.20.30", "empty"},
      {"12.03.2024T10:20:30", "empty"},
      {"", "empty"},
  };
  for (const Case& c : cases) {
    CManagedObjectPtr<CTokenAssemblyZirbusGeneric> assembly = MakeManaged<CTokenAssemblyZirbusGeneric>();
    const Tokens tokens = kelo::parsers::regex::testing::Feed(
        *assembly, std::string(c.text) + ";1;1;1;1;20;12;134;Universal;0;4711");
    ASSERT_EQ(tokens.size(), 8u) << c.text;
    EXPECT_EQ(tokens[3], std::string("8=") + c.time) << c.text;
    EXPECT_EQ(tokens[7].substr(0, tokens[7].find(" 26=")), std::string("4=") + c.time) << c.text;
  }
}

TEST(ZirbusGenericTest, ALineOfFewerThanElevenCellsIsOnlyANop) {
  ExpectSteps("short", {{"12.03.2024 10:00:00;1234;56;7;980;20;12;134;Universal;0", {"25=false"}},
                        {"", {"25=false"}},
                        // A twelfth cell changes nothing.
                        {Line(0, "20", "12") + ";more", Joined({kStart12, {Point(0, "Vacuum stage")}})}});
}

GoldenCase Log(const std::string& name, std::size_t records) {
  GoldenCase log{MakeParser, ReadFixture(kFolder + "fixtures/" + name + ".txt"), kFolder + "golden/" + name + ".dump"};
  log.prepare = SensorsPreparer(kSensors);
  log.records = records;
  return log;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// The cuts that matter to a line reader, for a log too long to be cut at
// every byte in good time: inside each line, between its CR and LF, and
// after them.
void ExpectTheSameRecordsAtEveryLineCut(const GoldenCase& log, const std::string& whole) {
  using kelo::parsers::testing::ReplayMode;
  std::vector<std::size_t> cuts;
  std::size_t line_start = 0;
  for (std::size_t at = 0; at < log.fixture.size(); ++at) {
    if (log.fixture[at] == '\r') cuts.push_back((line_start + at) / 2);
    if (log.fixture[at] == '\r' || log.fixture[at] == '\n') cuts.push_back(at + 1);
    if (log.fixture[at] == '\n') line_start = at + 1;
  }
  for (std::size_t cut_at : cuts) {
    if (cut_at >= log.fixture.size()) continue;
    const std::string cut = kelo::parsers::regex::testing::RecordsOf(log, ReplayMode::kSplitAt, cut_at);
    if (cut != whole) {
      ADD_FAILURE() << "split at " << cut_at << " gives:\n" << cut;
      return;
    }
  }
}

// The first record's dump and the rest.
std::pair<std::string, std::string> FirstAndRest(const std::string& records) {
  const std::size_t second = records.find("----\n");
  if (second == std::string::npos) return {records, {}};
  return {records.substr(0, second), records.substr(second)};
}

TEST(ZirbusGenericTest, ALogGivesItsCyclesHoweverCut) {
  // Cycle 12 (stage 18 in between, alarms 3, 3, 0, 3) ends on 29 with the
  // samples of its last line; the line after it with the same number and
  // 18 starts nothing; 13 starts on a line of stage 35 and ends on 44
  // (alarms 3, 4, 3). Lines end in CR LF.
  GoldenCase log = Log("cycles", 2);
  log.every_split = false;
  const std::string records = ExpectGoldenHoweverCut(log);
  ExpectTheSameRecordsAtEveryLineCut(log, records);
  const auto [first, next] = FirstAndRest(records);
  EXPECT_EQ(Count(first, DumpedText("Alarm: 3")), 1u) << first;
  EXPECT_NE(first.find(DumpedText("12.03.2024 10:00:20 Alarm: 3\n")), std::string::npos) << first;
  EXPECT_EQ(Count(next, DumpedText("Alarm: 3")), 2u) << next;
  EXPECT_EQ(Count(next, DumpedText("Alarm: 4")), 1u) << next;
  EXPECT_NE(first.find("property 9 vt 8 = Universal (134 \\xB0C)\n"), std::string::npos);
  EXPECT_NE(first.find("property 10 vt 8 = END of program, no error(s)\n"), std::string::npos);
  EXPECT_NE(first.find("property 4 vt 7 = 3/12/2024 10:00:00 AM\n"), std::string::npos);
  EXPECT_NE(first.find("property 5 vt 7 = 3/12/2024 10:01:00 AM\n"), std::string::npos);
  EXPECT_NE(first.find("property 10 vt 8 = 4711\n      property 12 vt 19 = 12\n"), std::string::npos);
  // Six points (not the two of stage 18): 1234, 1300, 1345, 1200, 900 and
  // the end line's 700, in tenths.
  EXPECT_NE(first.find("stream \"Sensor01\" 24 bytes: 40\\x00\\x00\\xC82\\x00\\x00\\x8A4\\x00\\x00\\xE0.\\x00\\x00(#"
                       "\\x00\\x00X\\x1B\\x00\\x00\n"),
            std::string::npos)
      << first;
  EXPECT_NE(first.find("stream \"Sensor04\" 24 bytes: \\xD4\\x03\\x00\\x00"), std::string::npos) << first;
  EXPECT_NE(next.find("property 9 vt 8 = Vakuumtest (0 \\xB0C)\n"), std::string::npos);
  EXPECT_NE(next.find("property 10 vt 8 = Vacuum-air test FAILED!\n"), std::string::npos);
  EXPECT_NE(next.find("property 4 vt 7 = 3/12/2024 10:05:00 AM\n"), std::string::npos);
  EXPECT_NE(next.find("property 12 vt 19 = 13\n"), std::string::npos);
}

TEST(ZirbusGenericTest, ACycleNumberRepeatedAfterARestartIsRecordedHoweverCut) {
  // 14 is cancelled (30), and the device runs it again under the same
  // number: two records, the first with its end line's samples.
  const std::string records = ExpectGoldenHoweverCut(Log("restart", 2));
  const auto [first, next] = FirstAndRest(records);
  EXPECT_NE(first.find("property 10 vt 8 = END of program, program CANCELLED!\n"), std::string::npos) << first;
  EXPECT_NE(first.find("stream \"Sensor01\" 8 bytes: ,\\x01\\x00\\x00J\\x01\\x00\\x00\n"), std::string::npos)
      << first;
  EXPECT_NE(next.find("property 4 vt 7 = 3/13/2024 8:03:00 AM\n"), std::string::npos) << next;
  EXPECT_NE(next.find("property 12 vt 19 = 14\n"), std::string::npos) << next;
  EXPECT_NE(next.find("stream \"Sensor01\" 4 bytes: h\\x01\\x00\\x00\n"), std::string::npos) << next;
}

// A device that goes off mid-cycle: the recording time-out ends the record;
// when it comes back with the same number, the rest is a record of its own.
TEST(ZirbusGenericTest, ACycleEndedByTheTimeOutStartsAgainWhenTheDeviceComesBack) {
  CTestHost host;
  host.SetRecordPreparer(SensorsPreparer(kSensors));
  CComPtr<IParser> parser = MakeParser();
  ASSERT_EQ(host.Attach(parser.Get()), S_OK);
  host.Feed(Line(0, "23", "12") + "\n" + Line(10, "23", "12") + "\n");
  host.Clock().Advance(kRecordingTimeoutMs + 1000);
  host.Tick();
  ASSERT_EQ(host.Records().size(), 1u);
  host.Feed(Line(300, "20", "12") + "\n" + Line(310, "29", "12") + "\n");
  host.Tick();
  host.Detach();
  parser = nullptr;
  ASSERT_EQ(host.Records().size(), 2u);
  const std::string again = DumpStorage(host.Records()[1]);
  EXPECT_NE(again.find("property 4 vt 7 = 3/12/2024 10:05:00 AM\n"), std::string::npos) << again;
  EXPECT_NE(again.find("property 10 vt 8 = END of program, no error(s)\n"), std::string::npos) << again;
}

// A log cut off mid-line, or of lines that lose their date, still gives a
// record of what came.
TEST(ZirbusGenericTest, BadInputGivesARecordOfWhatCame) {
  const GoldenCase log = Log("cycles", 2);
  kelo::parsers::regex::testing::ExpectCutOffEndsCancelled(log, kRecordingTimeoutMs + 1000);
  kelo::parsers::regex::testing::ExpectNoiseLeavesTheRecords(log);
  using namespace std::string_literals;
  const std::string kOemLine = "12.03.2024 10:00:00;12\0" "34;5\x03" "6;7;980;20;12;134;\x81\x94;0;4711\n"s;
  const kelo::parsers::regex::testing::BadInputCase cases[] = {
      {"no date", "x;1234;56;7;980;20;12;134;Universal;0;4711\n;1;1;1;1;29;12;134;Universal;0;4711\n",
       "stream \"Sensor01\" 8 bytes: 40\\x00\\x00\\x0A\\x00\\x00\\x00\n"},
      {"a cell short", Line(0, "20", "12") + "\n12.03.2024 10:00:10;1;1;1;1;29;12;134;Universal;0\n",
       "property 9 vt 8 = Universal (134 \\xB0C)\n"},
      // OEM text (CP850 "\x81\x94") is shown in ANSI; a NUL and 0x03 inside
      // a reading are dropped.
      {"OEM text, control codes", kOemLine,
       "property 9 vt 8 = \\xFC\\xF6 (134 \\xB0C)\n"},
      {"OEM text, control codes", kOemLine,
       "stream \"Sensor01\" 4 bytes: 40\\x00\\x00\n"},
  };
  kelo::parsers::regex::testing::ExpectOneRecordEach(MakeParser, cases, kRecordingTimeoutMs + 1000,
                                                    SensorsPreparer(kSensors));
}

}  // namespace
}  // namespace kelo::parsers::zirbus
