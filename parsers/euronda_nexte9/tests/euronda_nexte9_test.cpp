// The Euronda E9 Next parser: how a message is found in a record and cut,
// when a status message runs a cycle, what it reports once a cycle, the
// texts of its codes, the samples and their up-time, and a cycle against
// its golden record however it is cut.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "parsers/binary_data/feed_head.h"
#include "parsers/euronda_nexte9/euronda_nexte9_family.h"
#include "parsers/euronda_nexte9/next_e9_codes.h"
#include "parsers/euronda_nexte9/token_assembly_euronda_nexte9.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/framework/token.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/shell/shell_parser_object.h"
#include "platform/sys/clock.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::nexte9 {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

using Tokens = std::vector<std::string>;
using kelo::parsers::regex::testing::GoldenCase;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/euronda_nexte9/tests/";
const std::string kNop = "25=false";

std::string Hex(unsigned long value, int digits) {
  char text[17];
  std::snprintf(text, sizeof text, "%0*lX", digits, value);
  return text;
}

// A message text: two characters, the length of the data, the data (its
// code first), the device's four-character check value.
std::string Text(const std::string& data) { return "00" + Hex(data.size(), 4) + data + "9F3A"; }

// A record with the up-time head (the poll's millisecond counter).
std::string Record(std::uint64_t milliseconds, const std::string& payload) {
  const std::size_t length = 14 + payload.size();
  std::string bytes = {'\xED', '\xFE', static_cast<char>(length & 0xFF), static_cast<char>(length >> 8), 0, 1};
  for (int i = 0; i < 8; ++i) bytes += static_cast<char>((milliseconds >> (8 * i)) & 0xFF);
  return bytes + payload;
}

std::string Message(std::uint64_t milliseconds, const std::string& data) {
  return Record(milliseconds, "\x01" + Text(data) + "\x03");
}

struct Status {
  unsigned long program = 0, result = 0, stage = 1, state = 2, alarm = 0, event = 0, counter = 0x2A;
};

std::string StatusData(const Status& s) {
  return "1C" + std::string("x\t") + "00" + Hex(s.counter, 8) + std::string(8, '0') + std::string(6, '0') +
         std::string(8, '0') + std::string(6, '0') + Hex(s.program, 4) + Hex(s.result, 4) + Hex(s.stage, 2) +
         "000000" + Hex(s.state, 2) + Hex(s.alarm, 2) + Hex(s.event, 2);
}

std::string StatusRecord(std::uint64_t milliseconds, const Status& s) { return Message(milliseconds, StatusData(s)); }

std::string SensorsRecord(std::uint64_t milliseconds, const std::vector<std::string>& readings) {
  std::string data = "C1";
  for (const std::string& reading : readings) data += reading + "\t";
  return Message(milliseconds, data);
}

CManagedObjectPtr<CParseData> MakeData() {
  return MakeManagedAs<CParseData, CParseDataExt>(MakeManaged<CTokenAssemblyEurondaNextE9>().Get(), nullptr);
}

Tokens TokensOf(CParseData& data, const std::string& bytes) {
  return kelo::parsers::regex::testing::FeedData(data, bytes);
}

std::string Utf8(const std::u16string& text) { return kelo::text::FromUtf16(text); }

// The up-times the tokens of the bytes carry, in order.
std::vector<ULONGLONG> UpTimesOf(CParseData& data, const std::string& bytes) {
  std::vector<ULONGLONG> out;
  data.Append(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<unsigned>(bytes.size()));
  for (CTokenPtr token = data.NextToken(nullptr); token; token = data.NextToken(nullptr)) {
    CTokenGeneric* generic = AsGeneric(token.Get());
    if (generic != nullptr && generic->ByKind().Has(tvkUpTime, true)) {
      out.push_back(generic->ByKind().GetULongLong(tvkUpTime));
    }
  }
  return out;
}

TEST(EurondaNextE9, AMessageIsTheTextBetweenItsStartAndItsLastEnd) {
  const std::string text = Text(StatusData({}));
  const struct {
    const char* what;
    std::string payload;
    bool read;
  } cases[] = {
      {"plain", "\x01" + text + "\x03", true},
      {"bytes around it", "ab\x01" + text + "\x03zz", true},
      {"a second end: up to the last", "\x01" + text + "\x03" + "junk\x03", true},
      {"a second start", "\x01" + text + "\x01\x03", false},
      {"an end before the start", "\x03\x01" + text + "\x03", false},
      {"a refusal anywhere", "\x01" + text + "\x03\x15", false},
      {"no end", "\x01" + text, false},
  };
  for (const auto& c : cases) {
    CManagedObjectPtr<CParseData> data = MakeData();
    const Tokens tokens = TokensOf(*data, Record(1000, c.payload));
    EXPECT_EQ(tokens.size() > 1, c.read) << c.what;
  }
}

TEST(EurondaNextE9, TheLengthFieldMustFitTheText) {
  // 18 characters: 12 follow position 6.
  const std::string data = "1Cabcdef";
  for (const auto& [length, read] : {std::pair{"0010", false}, std::pair{"000C", true}}) {
    CManagedObjectPtr<CTokenAssemblyEurondaNextE9> assembly = MakeManaged<CTokenAssemblyEurondaNextE9>();
    assembly->SetTracing(true);
    kelo::parsers::CParserLog log;
    std::vector<std::string> lines;
    log.SetSink([&lines](const std::string& line) { lines.push_back(line); });
    assembly->SetLog(&log);
    CParseDataExt parse(assembly.Get(), nullptr);
    const std::string text = std::string("00") + length + data + "9F3A";
    TokensOf(parse, Record(1000, "\x01" + text + "\x03"));
    // A status message read is traced (tracing on).
    EXPECT_EQ(lines.size(), read ? 1u : 0u) << length;
  }
}

TEST(EurondaNextE9, StatusMessagesRunTheCycle) {
  const struct {
    const char* what;
    Status status;
    bool running;
  } cases[] = {
      {"a stage", {.stage = 2, .state = 2}, true},
      {"stage 0, state 3", {.stage = 0, .state = 3}, true},
      {"stage 0, state 5", {.stage = 0, .state = 5}, true},
      {"stage 0, state 4", {.stage = 0, .state = 4}, false},
      {"program 00FF", {.program = 0xFF, .stage = 2, .state = 3}, false},
  };
  for (const auto& c : cases) {
    CManagedObjectPtr<CParseData> data = MakeData();
    const Tokens tokens = TokensOf(*data, StatusRecord(1000, c.status));
    EXPECT_EQ(tokens.size() > 1, c.running) << c.what;
  }
}

TEST(EurondaNextE9, ACycleReportsEachCodeOnceAndAgainAfterTheNextStart) {
  CManagedObjectPtr<CParseData> data = MakeData();
  const std::string alarm = Utf8(AlarmText(0x33));
  const std::string event = Utf8(EventText(2));
  const Tokens start = TokensOf(*data, StatusRecord(1000, {.program = 1, .stage = 1}));
  EXPECT_EQ(start, (Tokens{"0=false", "0=true 2=42 13=vt21", "3=B134 PRION"}));
  EXPECT_EQ(TokensOf(*data, StatusRecord(2000, {.stage = 2, .alarm = 0x33, .event = 2})),
            (Tokens{"26=P1", "12=" + event, "12=" + alarm}));
  EXPECT_EQ(TokensOf(*data, StatusRecord(3000, {.stage = 2, .alarm = 0x33, .event = 2})), Tokens{"26=P1"});
  EXPECT_EQ(TokensOf(*data, StatusRecord(4000, {.result = 1, .stage = 0, .state = 0})),
            (Tokens{"7=Sterile load", "6=true", "0=false"}));
  TokensOf(*data, StatusRecord(5000, {.stage = 1}));
  EXPECT_EQ(TokensOf(*data, StatusRecord(6000, {.stage = 0, .state = 3, .alarm = 0x33})), Tokens{"12=" + alarm});
}

TEST(EurondaNextE9, CodesGiveTheirTextsOrTheirNumberInTheUnknownFormat) {
  EXPECT_EQ(Utf8(AlarmText(0x33)), "E051 Generatore Vapore Inattivo");
  EXPECT_EQ(Utf8(AlarmText(0x3F)), "Unknown Warning: 63.");
  EXPECT_EQ(Utf8(AlarmText(0x03)), "Unknown Alarm: 3.");
  EXPECT_EQ(Utf8(AlarmText(98)), "W99 BloccoSoftwareSS1");
  EXPECT_EQ(Utf8(ProgramText(17)), "121 BNG");
  EXPECT_EQ(Utf8(ProgramText(18)), "Unknown - 18");
  EXPECT_EQ(Utf8(StageText(14)), "V21");
  EXPECT_EQ(Utf8(StageText(0)), "");
  EXPECT_EQ(Utf8(StageText(15)), "Unknown - 15");
  EXPECT_EQ(Utf8(EventText(7)), "Unknown Eventi generali: 7.");
  EXPECT_EQ(Utf8(ResultOf(22).text), "Stop TEST error");
  EXPECT_FALSE(ResultOf(22).succeeded);
  EXPECT_EQ(Utf8(ResultOf(3).text), "Unknown - 3");
  // A format is filled with the number only, whatever else it holds.
  EXPECT_EQ(Utf8(FormatCode(u"%s %n %lu", 4294967295ul)), "%s %n 4294967295");
}

TEST(EurondaNextE9, SensorsGiveWholeSamplesOnTheDevicesUpTime) {
  CManagedObjectPtr<CParseData> data = MakeData();
  TokensOf(*data, StatusRecord(1000, {}));
  const std::vector<std::string> readings = {"121.5", "1", "2", "3", "4", "2,045", "5", "6", "7", "8", "9", "x"};
  const Tokens tokens = TokensOf(*data, SensorsRecord(2000, readings));
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_NE(tokens[0].find(std::string(kSensors[0].identifier) + "=1215"), std::string::npos) << tokens[0];
  EXPECT_NE(tokens[0].find(std::string(kSensors[5].identifier) + "=2045"), std::string::npos);
  // No number: no sample.
  EXPECT_EQ(tokens[0].find(kSensors[11].identifier), std::string::npos);

  // Beyond 2^32 hundredths; a 20-byte record of the up-time head keeps the
  // up-time it had, which goes on with the clock.
  kelo::sys::ManualClock clock(5000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  const std::uint64_t late = 0x0000000C80000000ull;
  EXPECT_EQ(UpTimesOf(*data, SensorsRecord(late, readings)), std::vector<ULONGLONG>{late / 10});
  EXPECT_EQ(UpTimesOf(*data, Record(99, std::string(6, 'x'))), std::vector<ULONGLONG>{});
  clock.Advance(250);
  std::string plain = SensorsRecord(0, readings).substr(14);
  plain = std::string{'\xED', '\xFE', static_cast<char>(plain.size() + 6), 0, 0, 0} + plain;
  EXPECT_EQ(UpTimesOf(*data, plain), std::vector<ULONGLONG>{(late + 250) / 10});
  CManagedObjectPtr<CParseData> fresh = MakeData();
  EXPECT_EQ(TokensOf(*fresh, Record(99, std::string(6, 'x'))), Tokens{kNop});
}

// The golden case.
GoldenCase GoldenNextE9Cycle() {
  GoldenCase cycle{kelo::parsers::regex::testing::MakeParser<shell::ParserObject<EurondaNextE9Family>>,
                   kelo::parsers::testing::ReadFixture(kFolder + "fixtures/next_e9_cycle.bin"),
                   kFolder + "golden/next_e9_cycle.dump"};
  cycle.prepare = kelo::parsers::regex::testing::SensorsPreparer(kSensors);
  cycle.frame_bytes = kelo::parsers::kFeedHeadBytes;
  cycle.tick_ms = 0;
  return cycle;
}

TEST(EurondaNextE9, ACycleGivesItsGoldenRecordHoweverItIsCut) {
  const GoldenCase cycle = GoldenNextE9Cycle();
  const std::string record = kelo::parsers::regex::testing::ExpectGoldenHoweverCut(cycle);
  EXPECT_NE(record.find("= B134\n"), std::string::npos) << record;
  EXPECT_NE(record.find("= SN123456\n"), std::string::npos);
  EXPECT_NE(record.find(kelo::parsers::testing::DumpedText("E051 Generatore Vapore Inattivo")), std::string::npos);
  EXPECT_NE(record.find("= Sterile load\n"), std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::nexte9
