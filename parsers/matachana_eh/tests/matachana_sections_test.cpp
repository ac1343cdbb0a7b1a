// The Matachana history-file parser: what each section's lines give (the
// cycle's start, program, result and information lines; the event list and
// its phases; the load codes; the samples and their stages), the texts of
// the codes, and a whole file against its golden record however it is cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "parsers/framework/parse_data.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/matachana_eh/matachana_eh_family.h"
#include "parsers/matachana_eh/matachana_sensors.h"
#include "parsers/matachana_eh/matachana_texts.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/shell/shell_parser_object.h"

namespace kelo::parsers::matachana {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using kelo::parsers::regex::RegexSensor;
using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::SensorsPreparer;
using kelo::parsers::regex::testing::Tokens;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/matachana_eh/tests/";

auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<MatachanaEhFamily>>;

// The record's copy of the sensors the fixtures sample (the chamber's
// temperature): a record of all 26 would only make every replay slower.
constexpr RegexSensor kRecordSensors[] = {{kSampleColumns[0].name, kSampleColumns[0].sensor}};

// The file's bytes through the parser's filters and assembly, each token
// described ("kind=value ...", samples "sensor=value").
Tokens TokensOf(const std::string& file) {
  CManagedObjectPtr<CParseDataExt> data = MakeManaged<CParseDataExt>(
      MakeManaged<CTokenAssemblyMatachanaEh>(nullptr).Get(), MatachanaEhFamily::Filters().Get());
  Tokens tokens;
  for (std::string& token : kelo::parsers::regex::testing::FeedData(*data, file)) {
    if (token != "25=false") tokens.push_back(std::move(token));  // a line that gave nothing
  }
  return tokens;
}

// The tokens' texts (kind 12) alone, in order.
std::vector<std::string> TextLines(const Tokens& tokens) {
  std::vector<std::string> lines;
  for (const std::string& token : tokens) {
    if (token.rfind("12=", 0) == 0) lines.push_back(token.substr(3));
  }
  return lines;
}

TEST(MatachanaTexts, ProgramsAndEventsTakeTheirTextsOnlyInsideTheirRanges) {
  struct Case {
    long code;
    bool program;  // else an event code
    const char* text;
  } cases[] = {
      {0, true, "No program"},
      {12, true, "Filter Sterilization (SIP)"},
      {121, true, "Container Special P"},
      {106, true, "Unknown - 106"},  // an id without a string
      {122, true, "Unknown - 122"},
      {107, true, "Unknown - 107"},
      {-1900, true, "Unknown - -1900"},  // never the string 100 (the module's name)
      {-1, true, "Unknown - -1"},
      {14, false, "STERILIZATION"},
      {0, false, "PROCESS STORED"},
      {67, false, "CONDITIONING"},
      {68, false, "Unknown Phase - 68"},
      {100, false, "Unknown Phase - 100"},
      {101, false, ""},
      {500, false, ""},
      {1004, false, "A05 Chamber pressure P1 too high"},
      {1060, false, "A61 Failure at external VHP Generator"},
      {1061, false, "Unknown Alarm - 61"},
      {1299, false, "Unknown Alarm - 299"},
      {1363, false, "W64 Condensate boiler preparation time exceeded"},
      {1364, false, "Unknown Warning - 64"},
      {1599, false, "Unknown Warning - 299"},
      {1600, false, ""},
      {-1, false, ""},
      {-700, false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.program ? ProgramText(c.code) : EventText(c.code), c.text) << c.code << (c.program ? " program" : "");
  }
}

TEST(MatachanaSections, AProgramLineStartsTheCycleAndTheEndOfTheFileGivesItsResult) {
  const std::string header = "PRGNUM;PRGNAME;CYCLE;DEVNUM;DATE;ENDOK;ENDFAIL";
  struct Case {
    const char* line;
    const char* start;
    const char* result;
  } cases[] = {
      {"12;;4711;MAT-07;Mon Jan 12 10:20:30 2015;1;0",
       "1=MAT-07 2=4711 3=Filter Sterilization (SIP) 16=12.01.2015 00:00:00 17=30.12.1899 10:20:30",
       "6=true 7=Cycle end Successfully"},
      // The month in any case; the name in PRGNAME wins over the number.
      {"107;Own name;1;D;tue fEB 3 23:59:59 2015;1;1",
       "1=D 2=1 3=Own name 16=03.02.2015 00:00:00 17=30.12.1899 23:59:59",
       "6=false 7=Cycle interrupted due to a failure"},
      {"107;;1;D;Mon Jan 12 10:20:30 2015;0;0", "1=D 2=1 3=Unknown - 107 16=", "6=false"},
      // No program at all: no program name rather than an invented one;
      // no ENDFAIL: not a success.
      {";;1;D;Mon Jan 12 10:20:30 2015;1;", "1=D 2=1 16=", "6=false"},
      {"-1900;;1;D;Mon Jan 12 10:20:30 2015;1;0", "1=D 2=1 3=Unknown - -1900 16=", "6=true"},
  };
  for (const Case& c : cases) {
    const Tokens tokens = TokensOf(header + "\n" + c.line + "\nEND_FILE;\n");
    ASSERT_GE(tokens.size(), 4u) << c.line;
    EXPECT_EQ(tokens.front(), "0=true");
    EXPECT_EQ(tokens[1].rfind(c.start, 0), 0u) << c.line << "\n" << tokens[1];
    EXPECT_EQ(tokens[1].find(" 6="), std::string::npos) << "no result before the end: " << tokens[1];
    EXPECT_EQ(tokens[tokens.size() - 2].rfind(c.result, 0), 0u) << c.line << "\n" << tokens[tokens.size() - 2];
    EXPECT_EQ(tokens.back(), "0=false");
  }
}

TEST(MatachanaSections, ADateTheFileCannotGiveStartsAtReceptionAndSaysSo) {
  const std::string header = "PRGNUM;CYCLE;DATE";
  struct Case {
    const char* date;
    bool device_start;
  } cases[] = {
      {"Mon Jan 12 10:20:30 2015", true},
      {"Mon Jan 12 10:20 2015", true},
      {"Mon JAN 12 7:05:09 2015", true},
      {"Mon Jan 12 10:20:30 2015 UTC", true},  // words after the year count for nothing
      {"Mon Jan 12 10 2015", false},
      {"Mon Jan 12 10:20:30.5 2015", false},
      {"Mon Jan 12 24:00:00 2015", false},
      {"Mon Jan 12 10:20:30 15", false},  // no year of this era
      {"Mon jan. 12 10:20:30 2015", false},
      {" Mon Jan 12 10:20:30 2015", false},
      {"Mon Jan 12 1:20:30 PM", false},  // the year word is "PM"... and no year
      {"Mon Jan 12", false},             // three words
      {"Mon Jan  12 10:20:30 2015", false},  // two blanks: the day word is empty
      {"Mon Jab 12 10:20:30 2015", false},
      {"Mon Jan 32 10:20:30 2015", false},
      {"Mon Jan 12 25:20:30 2015", false},
      {"Mon Jan 12 1/2/2015 2015", false},  // a date where the time belongs
      {"", false},
  };
  for (const Case& c : cases) {
    const Tokens tokens = TokensOf(header + "\n1;7;" + c.date + "\n");
    ASSERT_GE(tokens.size(), 2u) << c.date;
    const std::string& start = tokens[1];
    EXPECT_EQ(start.find(" 16=") != std::string::npos && start.find(" 17=") != std::string::npos, c.device_start)
        << c.date << ": " << start;
    // The reception time: the frozen clock of no test host here, so only
    // its presence is checked.
    EXPECT_EQ(start.find(" 8=") != std::string::npos, !c.device_start) << c.date << ": " << start;
    const std::vector<std::string> lines = TextLines(tokens);
    const bool marked = !lines.empty() && lines.size() >= 2 &&
                        lines[1].find("heure de r\xE9" "ception") != std::string::npos;
    EXPECT_EQ(marked, !c.device_start) << c.date;
  }
}

TEST(MatachanaSections, InformationLinesShowTheirValuesByKind) {
  const Tokens tokens = TokensOf(
      "PRGNUM;CYCLE;DATE;TMIN;VNCG;PMAX;ISTAIR;ECHECK;USER;UNKNOWN\n"
      "1;7;Mon Jan 12 10:20:30 2015;1340;0;3105;1;3;;x\n");
  EXPECT_EQ(TextLines(tokens),
            (std::vector<std::string>{
                std::string(53, '-'),
                "Minimum sterilization temperature | 134.0 \xB0" "C",
                "Maximum sterilization pressure    | 310.5 kPa",
                "Volume of non condensable gases   | 0.0%",
                "Air detector installed            | Yes",
                "EasyCHECK test result             | TEST NOT RELEVANT",
                std::string(53, '-'),
            }));
}

TEST(MatachanaSections, OnlyPhaseEventsNameTheSamplesAtTheirTimes) {
  // Code 500 is no event the texts know: an empty text, no phase; an alarm
  // and a warning are no phases either; a phase at a time no sample has
  // names none.
  const Tokens tokens = TokensOf(
      "EVENT;TIME\n500;0:1:0\n1004;0:2:0\n1363;0:3:0\n14;0:4:0\n6;0:4:30\n"
      "TIME;TCC\n0:1:0;1\n0:2:0;2\n0:3:0;3\n0:4:0;4\n0:4:31;5\nEND_FILE;\n");
  std::vector<std::string> stages;
  for (const std::string& token : tokens) {
    if (token.rfind("18=", 0) != 0) continue;
    const std::size_t stage = token.find(" 26=");
    stages.push_back(stage == std::string::npos ? "-" : token.substr(stage + 4, token.find(" {", stage) - stage - 4));
  }
  EXPECT_EQ(stages, (std::vector<std::string>{"-", "-", "-", "STERILIZATION", "-"}));
  const std::vector<std::string> lines = TextLines(tokens);
  for (const char* line : {"0:1:0", "0:2:0  A05 Chamber pressure P1 too high",
                           "0:3:0  W64 Condensate boiler preparation time exceeded", "0:4:0  STERILIZATION",
                           "0:4:30 STEAM INJECTION"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
}

TEST(MatachanaSections, LongListsLeaveRoomForTheResultAndTheEnd) {
  // Lists that would outgrow what the end of a file may queue at once.
  std::string file = "PRGNUM;CYCLE;DATE;ENDOK;ENDFAIL\n1;7;Mon Jan 12 10:20:30 2015;1;0\nEVENT;TIME\n";
  for (int i = 0; i < 800; ++i) file += "14;0:0:" + std::to_string(i) + "\n";
  file += "LOAD CODES;\n";
  for (int i = 0; i < 2000; ++i) file += "L" + std::to_string(i) + ";\n";
  file += "TIME;TCC\n0:0:799;1210\nEND_FILE;\n";
  const Tokens tokens = TokensOf(file);
  ASSERT_GE(tokens.size(), 3u);
  EXPECT_EQ(tokens.back(), "0=false");
  EXPECT_NE(std::find(tokens.begin(), tokens.end(), "6=true 7=Cycle end Successfully"), tokens.end());
  const std::vector<std::string> lines = TextLines(tokens);
  // Load codes: the title row and 1499 codes; events: 501, the first of
  // two rows, the others of three.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "... 501 autres entr\xE9" "es non list\xE9" "es"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "... 299 autres entr\xE9" "es non list\xE9" "es"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "     L1498"), lines.end());
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "     L1499"), lines.end());
  // The last event's phase still names the sample at its time.
  EXPECT_NE(std::find_if(tokens.begin(), tokens.end(),
                         [](const std::string& token) { return token.rfind("18=", 0) == 0 &&
                                                               token.find(" 26=STERILIZATION") != std::string::npos; }),
            tokens.end());
}

GoldenCase History(const std::string& name) {
  GoldenCase history{MakeParser, ReadFixture(kFolder + "fixtures/" + name + ".txt"),
                     kFolder + "golden/" + name + ".dump"};
  history.prepare = SensorsPreparer(kRecordSensors);
  history.tick_ms = 0;
  return history;
}

TEST(MatachanaRecord, AFileInTheUsualOrderGivesItsWholeCycleHoweverCut) {
  // Program information, events, load codes, samples, end of the file: the
  // events reach the record, the samples at a phase event's time take its
  // stage, and the end of the file ends the cycle.
  const std::string record = ExpectGoldenHoweverCut(History("history_usual_order"));
  for (const char* expected : {
           "property 10 vt 8 = M7\n      property 12 vt 19 = 4711\n",
           "property 7 vt 19 = 1\n      property 9 vt 8 = Filter Sterilization (SIP)\n"
           "      property 4 vt 7 = 1/12/2015 10:20:30 AM\n      property 10 vt 8 = Cycle end Successfully\n"
           "      property 5 vt 7 = 1/12/2015 10:30:30 AM\n",
           // Sensor01 (TCC): 221, 1345, 600 at 0, 5 and 10 minutes.
           "stream \"Sensor01\" 12 bytes: \\xDD\\x00\\x00\\x00A\\x05\\x00\\x00X\\x02\\x00\\x00\n",
           // The phase at 0:5:0 opens a stage with the second sample.
           "storage \"Stage00000000\" class {E66B7DB1-E1E8-4B8D-A389-EE1989BDA8D1}\n        property 4 vt 19 = 4\n"
           "        property 5 vt 19 = 1\n",
       }) {
    EXPECT_NE(record.find(expected), std::string::npos) << expected;
  }
  for (const char* line : {
           "\nMinimum sterilization temperature  | 134.0 \xB0" "C\nVolume of non condensable gases    | 0.0%\n"
           "Cycle end Successfully             | Yes\nCycle interrupted due to a failure | No\n---",
           "\n\nLoad\n     L-1\n\n0:5:0  STERILIZATION\n\n       Chamber pressure                 304.0 kPa\n\n"
           "0:7:10 A05 Chamber pressure P1 too high\n",
       }) {
    EXPECT_NE(record.find(DumpedText(line)), std::string::npos) << line;
  }
  // A zero reading of an event is left out.
  EXPECT_EQ(record.find(DumpedText("Chamber temperature")), std::string::npos);
}

TEST(MatachanaRecord, EventsAfterTheSamplesStillReachTheRecordAndTheFileEndsTheCycle) {
  // A DATE of three words, ENDOK without ENDFAIL, a negative program
  // number; lines ended by ETX, CR LF, LF and EOT; an EMPTY section whose
  // line gives nothing; the events after the samples.
  GoldenCase history = History("history_events_last");
  const std::string record = ExpectGoldenHoweverCut(history);
  for (const char* expected : {
           "property 9 vt 8 = Unknown - -1900\n",
           "property 10 vt 8 = Cycle interrupted due to a failure\n",
           // Two samples: the EMPTY section's line is none.
           "stream \"Sensor01\" 8 bytes: \\xDD\\x00\\x00\\x00\\xBA\\x04\\x00\\x00\n",
       }) {
    EXPECT_NE(record.find(expected), std::string::npos) << expected;
  }
  for (const char* line : {
           "\nD\xE9" "but                  | heure de r\xE9" "ception (le fichier ne donne pas de date lisible)\n"
           "Cycle end Successfully | Yes\n---",
           "\n0:1:0  STERILIZATION\n\n\n0:1:30 Unknown Warning - 64\n",
       }) {
    EXPECT_NE(record.find(DumpedText(line)), std::string::npos) << line;
  }
  // The file's own end ended it: the record is written while the parser is
  // still attached, before any time-out.
  kelo::parsers::testing::CTestHost host;
  host.SetRecordPreparer(history.prepare);
  CComPtr<IParser> parser = MakeParser();
  ASSERT_TRUE(SUCCEEDED(host.Attach(parser.Get())));
  host.Feed(history.fixture);
  EXPECT_EQ(host.Records().size(), 1u);
  host.Detach();
}

TEST(MatachanaRecord, AFileCutOffEndsAsCancelledByTheTimeOut) {
  // Half the file, then a minute and more of silence: the cycle as far as
  // it came, ended by the recording time-out as a cancelled cycle.
  kelo::parsers::regex::testing::ExpectCutOffEndsCancelled(History("history_usual_order"), 61000);
}

TEST(MatachanaRecord, NoiseAroundAFileLeavesItsRecord) {
  // A NUL after every byte; a line longer than the buffer holds ahead of
  // the file.
  kelo::parsers::regex::testing::ExpectNoiseLeavesTheRecords(History("history_events_last"));
}

}  // namespace
}  // namespace kelo::parsers::matachana
