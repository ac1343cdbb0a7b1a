// The Mike3 parser on the test host: the golden program run of composed
// records however they are cut, with its key values; code texts, error
// results, the operating states, statistics, buffered records and the
// resynchronisation after a short delivery.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/meiko_mike3/meiko_mike3_family.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/golden_stream.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"

namespace kelo::parsers::mike3 {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

namespace format = kelo::record_format;
using kelo::parsers::stream::testing::CParserOnHost;
using kelo::parsers::testing::DumpedText;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/meiko_mike3/tests/";

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<MeikoMike3Family>>(); }
const kelo::parsers::testing::RecordPreparer kPrepare =
    kelo::parsers::regex::testing::SensorsPreparer(kRegisteredSensors);

// A record as the protocol makes it: zero head, the up-time in hundredths,
// the type, the fields at their record offsets.
std::string Record(BYTE type, std::uint64_t hundredths, const std::vector<std::pair<unsigned, std::string>>& fields) {
  // Starts as 47 zero bytes, so what a test leaves out reads as zero: no error code, no warning, a
  // count of 0.
  std::string record(CParseDataMeiko::kRecordSize, '\0');
  // Lowest byte first: 300 hundredths put 2C at offset 5 and 01 at offset 6.
  for (int i = 0; i < 8; ++i) record[5 + i] = static_cast<char>(hundredths >> (8 * i));
  record[13] = static_cast<char>(type);
  // A field overwrites as many bytes as it has and the length stays 47. One that ran past the end
  // would lengthen the record and shift those behind it.
  for (const auto& field : fields) record.replace(field.first, field.second.size(), field.second);
  return record;
}
// The braces choose the two-character list constructor, so a zero byte stays in the string instead
// of ending it.
std::string Le16(unsigned value) { return {static_cast<char>(value), static_cast<char>(value >> 8)}; }
std::string Le32(std::uint32_t value) { return Le16(value & 0xFFFF) + Le16(value >> 16); }
std::string Byte(int value) { return std::string(1, static_cast<char>(value)); }

// The program byte is written for each state, but the parser reads it only while the state is 7.
std::string State(int state, std::uint64_t at, int program = 3) {
  return Record(3, at, {{15, Byte(state)}, {20, Byte(program)}});
}
// Sensors 1 to 6 read base + 1 ... base + 6.
std::string InOut(std::uint64_t at, int base) {
  // The offsets are those of the sensor table. A different base for each sample set shows which
  // record a value came from: base 10 gives 11 to 16.
  return Record(1, at, {{19, Byte(base + 1)}, {20, Byte(base + 2)}, {29, Byte(base + 3)}, {38, Byte(base + 4)},
                        {39, Byte(base + 5)}, {40, Byte(base + 6)}});
}
// The default up-time of 0 may follow a later one, because up-times are compared only while bytes
// are being dropped. Pass at most five errors and ten warnings; a sixth error would land on the
// first warning.
std::string Errors(std::initializer_list<unsigned> errors, std::initializer_list<unsigned> warnings,
                   std::uint64_t up_time = 0) {
  std::vector<std::pair<unsigned, std::string>> fields;
  unsigned at = 15;
  for (unsigned code : errors) {
    fields.push_back({at, Le16(code)});
    at += 2;
  }
  // The warnings have a fixed place, however few errors came before them.
  at = 25;
  for (unsigned code : warnings) {
    fields.push_back({at, Le16(code)});
    at += 2;
  }
  return Record(0, up_time, fields);
}
std::string OperatingData(std::uint64_t at = 0) { return Record(2, at, {{15, "\x11\x22\x33"}}); }

std::string Concat(std::initializer_list<std::string> parts) {
  std::string joined;
  for (const std::string& part : parts) joined += part;
  return joined;
}

// Program 3 runs with two sample sets a second apart, an error then a
// clean report, states 5 (no token), 5 (the end).
std::string ComposedRun() {
  // The up-times rise from 200 to 700 as on a running device. The zeros between the codes check
  // that an empty slot is skipped and does not end the list.
  return Concat({State(7, 200), InOut(300, 10), Errors({0, 1, 0, 9}, {0, 110}, 350), InOut(400, 20),
                 Errors({}, {}, 450), State(5, 600), State(5, 700)});
}

bool Holds(const std::string& dump, const std::string& line) { return dump.find(DumpedText(line)) != std::string::npos; }

TEST(Mike3, TheComposedRunGivesTheGoldenRecordHoweverItIsCut) {
  const std::string stream =
      kelo::parsers::stream::testing::ComposedFixture(kFolder + "fixtures/mike3_run.bin", ComposedRun());
  const std::vector<std::string> records =
      kelo::parsers::stream::testing::ExpectGoldenHoweverCut(Make, stream, kFolder + "golden/mike3_run.dump", kPrepare);
  // The two states 5 at the end close the run and must not open a second record.
  EXPECT_EQ(records.size(), 1u);
}

TEST(Mike3, TheRunCarriesItsProgramSamplesLinesAndFailure) {
  CParserOnHost device(Make(), kPrepare);
  device.Feed(ComposedRun());
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "Programme: 3");
  EXPECT_EQ(device.Stage(), format::process_data::kStageCancelled) << "the error is not undone by a clean report";
  // The sample sets use bases 10 and 20, so sensor 1 reads 11 and 21 and sensor 6 reads 16 and 26.
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{11, 21}));
  EXPECT_EQ(device.Samples("Sensor06"), (std::vector<LONG>{16, 26}));
  // Errors come before warnings, the zero codes leave no line, and code 9, which has no text,
  // shows as its number.
  EXPECT_TRUE(Holds(device.Dump(), "Erreur: Erreur EEPROM\nErreur: 9\nAvertissement: Effectuer maintenance\n"));
}

TEST(Mike3, CodeTexts) {
  struct Case {
    unsigned code;
    bool error;
    const char* text;
  } cases[] = {{1, true, "Erreur: Erreur EEPROM"},
               {110, false, "Avertissement: Effectuer maintenance"},
               {9, true, "Erreur: 9"},
               {907, false, "Avertissement: Mod\xE8le EA avec adr. de bus 7 non compatible"},
               {65535, false, "Avertissement: 65535"}};
  // Covers codes with and without a text under both prefixes, up to 65535, the largest a two-byte
  // field can hold.
  for (const Case& c : cases) EXPECT_EQ(CParseDataMeiko::CodeText(c.code, c.error), c.text) << c.code;
}

TEST(Mike3, ErrorReportsGiveTheResult) {
  struct Case {
    const char* name;
    std::string reports;
    ULONG stage;
    bool text;
  } cases[] = {
      {"fifteen zero codes", Errors({}, {}), format::process_data::kStageCompleted, false},
      {"warnings only", Errors({}, {0, 110, 12}), format::process_data::kStageCompleted, true},
      {"an error", Errors({0, 0, 0, 0, 201}, {}), format::process_data::kStageCancelled, true},
      {"an error, then clean", Errors({201}, {}) + Errors({}, {}), format::process_data::kStageCancelled, true},
  };
  for (const Case& c : cases) {
    CParserOnHost device(Make(), kPrepare);
    // The two states 5 are both needed: the first gives no token, the second ends the run and
    // fixes its stage.
    device.Feed(Concat({State(7, 100), c.reports, State(5, 200), State(5, 300)}));
    ASSERT_EQ(device.Records(), 1u) << c.name;
    EXPECT_EQ(device.Stage(), c.stage) << c.name;
    EXPECT_EQ(device.Dump().find("StreamData") != std::string::npos, c.text) << c.name;
  }
  // The next run starts clean.
  CParserOnHost device(Make(), kPrepare);
  // The second 7 follows a 5, so it counts as a new run and clears the failure that error 201
  // left.
  device.Feed(Concat({State(7, 100), Errors({201}, {}), State(5, 200), State(5, 300), State(7, 400),
                      Errors({}, {}), State(5, 500), State(5, 600)}));
  ASSERT_EQ(device.Records(), 2u);
  EXPECT_EQ(device.Stage(), format::process_data::kStageCompleted);
}

// States 7, 7, 5, 5, 5: running, running, nothing, the end, (connected).
TEST(Mike3, TheFirstStateAfterAProgramWaitsForTheNext) {
  CParserOnHost device(Make(), kPrepare);
  device.Feed(State(5, 50));
  EXPECT_EQ(device.LinkState(), kLinkConnected) << "a first state other than 7 is a token";
  // The second 7 goes on with the same run, and the single 5 does not end it yet, so the link
  // still records.
  device.Feed(State(7, 100) + State(7, 200) + State(5, 300));
  EXPECT_EQ(device.LinkState(), kLinkRecording);
  EXPECT_EQ(device.Records(), 1u);
  device.Feed(State(5, 400));
  EXPECT_EQ(device.LinkState(), kLinkConnected);
  device.Feed(State(5, 500));
  EXPECT_EQ(device.LinkState(), kLinkConnected);
  EXPECT_EQ(device.Records(), 1u);
}

// A reset keeps the last operating state: the first state after a
// program still gives no token, the second its end.
TEST(Mike3, AResetKeepsTheLastOperatingState) {
  CManagedObjectPtr<CParseDataMeiko> data = MakeManaged<CParseDataMeiko>();
  auto next = [&](const std::string& record) {
    data->Append(reinterpret_cast<const BYTE*>(record.data()), static_cast<unsigned>(record.size()));
    return data->NextToken(nullptr);
  };
  ASSERT_TRUE(next(State(7, 100)));
  data->Reset();
  // With 7 still remembered this 5 is the first state after the program. Had Reset put back the
  // initial 255, it would give a token.
  EXPECT_FALSE(next(State(5, 200)));
  EXPECT_TRUE(next(State(5, 300)));
  // The record that gave no token was consumed as well.
  EXPECT_EQ(data->GetLength(), 0u);
}

TEST(Mike3, StatisticsEndTheRunWithAlignedLines) {
  CParserOnHost device(Make(), kPrepare);
  // The counts from 31 on equal their own offsets, so a line read from the wrong place shows.
  // 90061 seconds are one day, one hour, one minute and one second.
  const std::string statistics = Record(4, 0, {{15, Le32(90061)}, {19, Le32(3600)}, {23, Le32(59)}, {27, Le32(8)},
                                               {31, Le32(31)}, {35, Le32(35)}, {39, Le32(39)}, {43, Le32(43)}});
  // No state 5 is needed here, since a statistics token itself carries the end of the run.
  device.Feed(State(7, 100) + statistics);
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.LinkState(), kLinkConnected);
  // The literal is split after E9 because the next letter, e, is a hex digit and would be taken
  // into the escape.
  const std::string longest = "Dur\xE9" "e de fonctionnement pompes \xE0 eau:  ";
  auto line = [&](const std::string& label, const std::string& value) {
    // The 3 is the length of the colon and two spaces that the label still lacks, while longest
    // already has them.
    return label + ":  " + std::string(longest.size() - label.size() - 3, ' ') + value + "\r\n";
  };
  EXPECT_TRUE(Holds(device.Dump(),
                    line("Prochaine maintenance", "1:01:01:01") + line("Dur\xE9" "e de fonctionnement", "0:01:00:00") +
                        line("Dur\xE9" "e de fonctionnement pompes \xE0 eau", "0:00:00:59") +
                        line("Eau fra\xEE" "che KSP1 (l)", "31") + line("Eau fra\xEE" "che KSP2 (l)", "35") +
                        line("R\xE9" "servoir Eau fra\xEE" "che (l)", "39") + line("Cycles recharge", "43") +
                        line("Paniers", "8")));
}

// Records that give no token do not hold up the next in the same call; a
// delivery one byte short is dropped up to the next record's start.
TEST(Mike3, BufferedRecordsAndAShortDelivery) {
  {
    CParserOnHost device(Make(), kPrepare);
    device.Feed(OperatingData() + State(7, 100));
    EXPECT_EQ(device.LinkState(), kLinkRecording) << "in the same call";
  }
  CParserOnHost device(Make(), kPrepare);
  device.Feed(State(7, 100));
  // The missing byte is filled by the first byte of the record at 300, a zero, so this one still
  // reads whole. The next is then left with 46 bytes and is given up.
  device.Feed(InOut(200, 10).substr(0, 46));
  device.Feed(InOut(300, 20));
  // Realigning waits for two whole records, this one and the one at 400. Inside the remains of the
  // record at 300, sensor bytes 21 and 22 pass for an up-time of 5653; the bytes 47 further on
  // read 0, which is earlier, so that place is refused.
  device.Feed(Errors({}, {}, 350));
  device.Feed(InOut(400, 30));
  device.Feed(State(5, 500) + State(5, 600));
  ASSERT_EQ(device.Records(), 1u);
  const std::vector<LONG> samples = device.Samples("Sensor02");
  ASSERT_FALSE(samples.empty());
  // Sensor 2 of the set with base 30, the first sample record after the realignment.
  EXPECT_EQ(samples.back(), 32) << "the records after the short one read aligned again";
  EXPECT_EQ(device.Stage(), format::process_data::kStageCompleted) << "no error read out of a shifted record";
}

}  // namespace
}  // namespace kelo::parsers::mike3
