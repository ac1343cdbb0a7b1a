// The Belimed ICS files: file kinds from the marker line, the fields of a
// line, summary and curve rows against the tokens they give, a summary and
// its curve against their golden record however they are cut, what is
// refused before the device is described, and files that break off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "parsers/belimed_ics/belimed_ics_family.h"
#include "parsers/belimed_ics/field_splitter.h"
#include "parsers/belimed_ics/ics_expressions.h"
#include "parsers/belimed_ics/token_assembly_ics.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/described_parser.h"
#include "parsers/regex_module/testing/expression_table_check.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/shell/shell_parser_object.h"

using kelo::parsers::belimed_ics::CTokenAssemblyIcs;

namespace kelo::parsers::belimed_ics {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::ExpectSteps;
using kelo::parsers::regex::testing::Feed;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::regex::testing::Tokens;
using kelo::parsers::regex::testing::WithSubtype;
using kelo::parsers::testing::CTestHost;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/belimed_ics/tests/";
const std::string kSensor04 = kSensors[3].identifier;
const std::string kSensor09 = kSensors[8].identifier;

auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<IcsFamily>>;

CManagedObjectPtr<CTokenAssemblyIcs> Assembly(int subtype = kSubtypeLayoutA) {
  return kelo::parsers::regex::testing::AssemblyWithSubtype<CTokenAssemblyIcs>(subtype);
}

TEST(IcsTest, EveryRowOfTheTableCompiles) {
  kelo::parsers::regex::testing::ExpectEveryRowCompiles<CTokenAssemblyIcs>(Expressions());
}

TEST(IcsTest, TheFileNameSaysWhatTheFileHolds) {
  const std::string kDeep = "D:\\" + std::string(300, 'd') + "\\K_000123.csv";
  struct Case {
    std::string path;
    CTokenAssemblyIcs::FileKind kind;
  } cases[] = {
      {"D:\\export\\k_000123.csv", CTokenAssemblyIcs::kSummary},
      {"D:\\export\\X000123.csv", CTokenAssemblyIcs::kNone},
      {"C_000123.CSV", CTokenAssemblyIcs::kCurve},
      {"/media/usb/M_1.csv", CTokenAssemblyIcs::kMessages},
      {"D:P_1", CTokenAssemblyIcs::kParameters},
      {"D:\\export\\Z_1.csv", CTokenAssemblyIcs::kNone},
      {"D:\\K.csv", CTokenAssemblyIcs::kNone},
      {"", CTokenAssemblyIcs::kNone},
      // A path longer than 259 bytes still names its file.
      {kDeep, CTokenAssemblyIcs::kSummary},
  };
  for (const Case& c : cases) EXPECT_EQ(CTokenAssemblyIcs::KindOfPath(c.path), c.kind) << c.path;
}

TEST(IcsTest, FieldsAreSplitAtSemicolonsOutsideQuotesWithEscapes) {
  using Fields = std::vector<std::string>;
  struct Case {
    std::string line;
    Fields fields;
    bool broken;
  } cases[] = {
      {"", {}, false},
      {"a;;b;", {"a", "", "b", ""}, false},
      {"\"a;b\";c", {"a;b", "c"}, false},
      {"x\\ny;a\\;b;\\\\;\\\"", {"x\ny", "a;b", "\\", "\""}, false},
      {"a;b\\tc;d", {"a"}, true},
      {"a;b\\", {"a"}, true},
  };
  for (const Case& c : cases) {
    SplitLine split = SplitFields(c.line);
    EXPECT_EQ(split.fields, c.fields) << c.line;
    EXPECT_EQ(split.broken, c.broken) << c.line;
  }
}

std::size_t TextTokens(const Tokens& tokens) {
  return static_cast<std::size_t>(
      std::count_if(tokens.begin(), tokens.end(), [](const std::string& token) { return token.rfind("12=", 0) == 0; }));
}

// The table comes with the first row, when the last named column is none
// that gives a value of its own.
TEST(IcsTest, OnlyTheFirstSummaryRowGivesTheTableAndOnlyWithSomeColumnCounts) {
  for (std::size_t columns = 1; columns <= 9; ++columns) {
    CManagedObjectPtr<CTokenAssemblyIcs> assembly = Assembly();
    std::string header, row;
    for (std::size_t c = 0; c < columns; ++c) {
      header += (c ? ";" : "") + std::string("N") + std::to_string(c);
      row += (c ? ";" : "") + std::string("v") + std::to_string(c);
    }
    Feed(*assembly, "KeloFile:K_1.csv");
    Feed(*assembly, header);
    bool table = columns == 3 || columns == 7 || columns >= 9;
    EXPECT_EQ(TextTokens(Feed(*assembly, row)), table ? 1u : 0u) << columns;
    EXPECT_EQ(TextTokens(Feed(*assembly, row)), 0u) << columns;
  }
}

TEST(IcsTest, SummaryRowsGiveTheirValues) {
  CManagedObjectPtr<CTokenAssemblyIcs> assembly = Assembly();
  ExpectSteps(*assembly, {
      {"KeloFile:D:\\export\\K_000123.csv", {"25=false"}},
      {"Geraet;Zaehler;Typ;Start;Ende;Resultat", {"25=false"}},
      {"8535;;W\xFC;2024-02-01 10.00.00;2024-02-01 10.30.0;1-OK",
       {"0=false", "0=true", "6=false", "1=8535", "2=empty", "8=01.02.2024 10:00:00", "7=1-OK", "6=true"}},
  });
  for (const auto& [result, succeeded] : {std::pair{"1-OK", true}, {"0-Warnung", true}, {"2-Fehler", false}, {"-1", false}}) {
    Tokens tokens = Feed(*assembly, std::string("1;2;3;4;5;") + result);
    EXPECT_EQ(tokens.back() == "6=true", succeeded) << result;
  }
}

TEST(IcsTest, CurveRowsGiveOneSampleEachAndTheirMessages) {
  CManagedObjectPtr<CTokenAssemblyIcs> assembly = Assembly();
  Feed(*assembly, "KeloFile:C_1.csv");
  EXPECT_EQ(Feed(*assembly, "a;b;c;d;e;f;g;h;i;j;k;l;m;n"), Tokens(14, "29=5000"));
  ExpectSteps(*assembly, {
      {"1;x;10:00:10;1;Spuelen;;Tuer zu;20.5;21;1013;4;5;6",
       {"12=Tuer zu", "11=30.12.1899 10:00:10 26=Spuelen " + std::string(kSensors[0].identifier) + "=205 " +
                          kSensors[1].identifier + "=210 " + kSensors[2].identifier + "=1013 " + kSensor04 + "=4 " +
                          kSensors[4].identifier + "=5 " + kSensors[5].identifier + "=6"}},
      // A row broken by a bad escape is no sample, and the next row is its
      // own.
      {"2;x;10:01:10;1;Spuelen;;Tuer \\zu;30;31", {"25=false"}},
      {"3;x;10:02:10;1;Trocknen", {"11=30.12.1899 10:02:10 26=Trocknen"}},
  });
  // Layout B: column 10 is Sensor09, tenfold.
  CManagedObjectPtr<CTokenAssemblyIcs> layout_b = Assembly(2);
  Feed(*layout_b, "KeloFile:C_1.csv");
  Feed(*layout_b, "h");
  EXPECT_EQ(Feed(*layout_b, ";;;;;;;;;;4.5"), (Tokens{"11=empty 26= " + kSensor09 + "=45"}));
}

TEST(IcsTest, AnEmptyLineAfterTheMarkerIsTheHeaderAndOtherFilesAreReadPast) {
  CManagedObjectPtr<CTokenAssemblyIcs> assembly = Assembly();
  ExpectSteps(*assembly, {
      {"8535;1", {"25=false"}},
      {"KeloFile:K_1.csv", {"25=false"}},
      {"", {"25=false"}},
      {"8535;1", {"0=false", "0=true", "6=false", "1=8535", "2=1"}},
      {"KeloFile:M_1.csv", {"25=false"}},
      {"Kopf", {"25=false"}},
      {"8535;1", {"25=false"}},
  });
}

TEST(IcsTest, ASummaryAndItsCurveGiveTheirGoldenRecordHoweverTheyAreCut) {
  GoldenCase files{MakeParser, ReadFixture(kFolder + "fixtures/ics_cycle.txt"), kFolder + "golden/ics_cycle.dump", 5001,
                   kelo::parsers::regex::testing::SensorsPreparer(kSensors)};
  files.device = WithSubtype(kSubtypeLayoutA);
  // Ten sensors make each replay slow: byte by byte covers the cuts.
  files.every_split = false;
  std::string record = ExpectGoldenHoweverCut(files);
  EXPECT_NE(record.find("property 4 vt 7 = 2/1/2024 10:00:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 5 vt 7 = 2/1/2024 10:30:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(record.find("property 9 vt 8 = P4\n"), std::string::npos);
  EXPECT_NE(record.find(DumpedText("\nC | a;b ")), std::string::npos);
  EXPECT_NE(record.find(DumpedText("Start; zu")), std::string::npos);
}

// A summary file again before its curve: its row is a cycle of its own,
// complete as the summary gives it.
TEST(IcsTest, ARepeatedSummaryIsACycleOfItsOwn) {
  GoldenCase files{MakeParser, ReadFixture(kFolder + "fixtures/ics_cycle.txt"), kFolder + "golden/ics_cycle.dump", 5001,
                   kelo::parsers::regex::testing::SensorsPreparer(kSensors)};
  files.device = WithSubtype(kSubtypeLayoutA);
  std::string first = kelo::parsers::regex::testing::ExpectRepeatedOpeningStartsAfresh(
      files, files.fixture.find("KeloFile:C_"));
  EXPECT_NE(first.find("      property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(first.find("property 5 vt 7 = 2/1/2024 10:30:00 AM\n"), std::string::npos);
}

TEST(IcsTest, BytesTicksAndRequestsBeforeTheDeviceIsDescribedAreRefused) {
  kelo::parsers::regex::testing::ExpectRefusedUntilDescribed(MakeParser, "KeloFile:K_1.csv\nA;B\n8535;1\n");
}

// A summary whose curve never comes, then garbage: the summary's record is
// complete, ended by the recording time-out.
TEST(IcsTest, ASummaryWithoutItsCurveIsRecordedWhenItsTimeOutEndsIt) {
  std::string files = ReadFixture(kFolder + "fixtures/ics_cycle.txt");
  files.resize(files.find("KeloFile:C_"));
  files += std::string("KeloFile:X.csv\n\0\0;\0\n", 21) + std::string(100000, ';');
  kelo::parsers::testing::ReplayResult result = kelo::parsers::testing::Replay(
      MakeParser, files, kelo::parsers::testing::ReplayMode::kWhole, 0, 10, 300001,
      kelo::parsers::regex::testing::SensorsPreparer(kSensors), WithSubtype(kSubtypeLayoutA));
  ASSERT_EQ(result.records.size(), 1u);
  EXPECT_EQ(result.linkState, kLinkConnected);
  EXPECT_NE(result.records[0].find("property 5 vt 7 = 2/1/2024 10:30:00 AM\n"), std::string::npos);
  EXPECT_NE(result.records[0].find("      property 7 vt 19 = 1\n"), std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::belimed_ics
