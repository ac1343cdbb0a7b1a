// The Jumo controller parser: what each record of the poll gives (cycle
// start and end, result and alarm lines, samples, identification), what it
// refuses (garbage, short heads, registers a block does not hold), and a
// cycle against its golden record however it is cut.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "parsers/binary_data/feed_head.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/framework/token.h"
#include "parsers/jumo_generic/jumo_generic_family.h"
#include "parsers/jumo_generic/parse_data_jumo.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/shell/shell_parser_object.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::jumo {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using Tokens = std::vector<std::string>;
using kelo::parsers::regex::testing::GoldenCase;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/jumo_generic/tests/";
const std::string kNop = "25=false";

// A record of the poll around a read answer of the registers' bytes (the
// check sum is not read by the parser: two zero bytes stand for it).
std::string Record(std::uint64_t up_time, std::uint16_t first, const std::string& registers) {
  const std::string answer = std::string("\x01\x03", 2) + static_cast<char>(registers.size()) + registers + std::string(2, '\0');
  const std::size_t length = 15 + answer.size();
  std::string bytes = {'\xED', '\xFE', static_cast<char>(length & 0xFF), static_cast<char>(length >> 8), '\x01'};
  for (int i = 0; i < 8; ++i) bytes += static_cast<char>((up_time >> (8 * i)) & 0xFF);
  bytes += static_cast<char>(first & 0xFF);
  bytes += static_cast<char>(first >> 8);
  return bytes + answer;
}

std::string Word(std::uint16_t value) { return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)}; }

// A float as the controller holds it: low half first, each half big-endian.
std::string Float(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return Word(static_cast<std::uint16_t>(bits & 0xFFFF)) + Word(static_cast<std::uint16_t>(bits >> 16));
}

std::string Binary(std::uint64_t up_time, std::uint16_t r0, std::uint16_t r1 = 0) {
  return Record(up_time, 47, Word(r0) + Word(r1) + std::string(6, '\0'));
}

// Six inputs and, in a block of the poll's 112 registers, the counter.
std::string Analog(std::uint64_t up_time, std::vector<float> inputs, float counter, std::size_t registers = 112) {
  std::string data;
  for (float input : inputs) data += Float(input);
  data.resize(64, '\0');
  data += Float(counter);
  data.resize(2 * registers, '\0');
  return Record(up_time, 53, data);
}

std::string Information(std::uint64_t up_time, const std::string& text, std::size_t registers = 39) {
  std::string data(40, '\0');
  data += text;
  data.resize(2 * registers, '\0');
  return Record(up_time, 0, data);
}

// The token as the shared describer gives it, with the up-time's value and
// each sensor by the first group of its key.
std::string Describe(CToken* token) {
  std::string text = kelo::parsers::regex::testing::Describe(token);
  CTokenGeneric* generic = AsGeneric(token);
  const std::size_t up_time = text.find("13=vt21");
  if (generic != nullptr && up_time != std::string::npos) {
    text.replace(up_time + 3, 4, std::to_string(generic->ByKind().GetULongLong(tvkUpTime)));
  }
  for (const auto& sensor : kSensors) {
    const std::string key = sensor.identifier;
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key)) {
      text.replace(at, key.size(), key.substr(1, 8));
    }
  }
  return text;
}

struct Step {
  const char* what;
  std::string bytes;
  Tokens tokens;
};

// Each step's bytes appended to one parse data give its tokens, in order.
void ExpectSteps(const std::vector<Step>& steps) {
  CManagedObjectPtr<CParseDataJumo> data = MakeManaged<CParseDataJumo>();
  for (const Step& step : steps) {
    data->Append(reinterpret_cast<const BYTE*>(step.bytes.data()), static_cast<unsigned>(step.bytes.size()));
    Tokens tokens;
    for (CTokenPtr token = data->NextToken(nullptr); token; token = data->NextToken(nullptr)) {
      tokens.push_back(Describe(token.Get()));
    }
    EXPECT_EQ(tokens, step.tokens) << step.what;
  }
}

std::string Utf8(const std::u16string& text) { return kelo::text::FromUtf16(text); }

TEST(JumoGeneric, TheProgramInputOpensAndClosesACycle) {
  const std::string start = Binary(1000, 0x0100);
  ExpectSteps({
      {"15 bytes of a record wait", start.substr(0, 15), {}},
      {"the rest completes it", start.substr(15), {"0=true 13=1000"}},
      {"running again: no second start", Binary(1100, 0x0100), {kNop}},
      {"off: the end, succeeded", Binary(1200, 0x0000), {"0=false 6=true 13=1200"}},
      {"off outside a cycle: nothing", Binary(1300, 0x0000), {kNop}},
  });
}

TEST(JumoGeneric, AlarmsOfTheCycleFailItWithTheirLines) {
  const std::string group = Utf8(kelo::com::LoadString(kIdsGroupAlarms));
  const std::string general = Utf8(kelo::com::LoadString(kIdsGeneralAlarms));
  ASSERT_EQ(group, "Alarmes de groupes: ");
  const struct {
    const char* what;
    std::uint16_t r0, r1;
    std::string text;
  } cases[] = {
      {"a group alarm", 0x0104, 0x0000, group + "0000000000000100"},
      {"a general alarm", 0x0100, 0x0400, general + "0000010000000000"},
      {"both: the group line first", 0x0104, 0x0400, group + "0000000000000100\n" + general + "0000010000000000"},
      {"bits outside the masks", 0x01C0, 0x0A00, ""},
  };
  for (const auto& c : cases) {
    const std::string end = c.text.empty() ? "0=false 6=true 13=30" : "0=false 6=false 12=" + c.text + " 13=30";
    ExpectSteps({
        {c.what, Binary(10, 0x0100), {"0=true 13=10"}},
        {c.what, Binary(20, c.r0, c.r1), {kNop}},
        {c.what, Binary(30, 0x0000), {end}},
        // The next cycle judges only its own alarms.
        {c.what, Binary(40, 0x0100) + Binary(50, 0x0000), {"0=true 13=40", "0=false 6=true 13=50"}},
    });
  }
}

TEST(JumoGeneric, AnalogInputsGiveSamplesOnlyInACycle) {
  ExpectSteps({
      // Two records in one delivery: the block outside a cycle adds nothing.
      {"outside, then the start", Analog(5, {1, 2, 3, 4, 5, 6}, 9) + Binary(10, 0x0100), {kNop, "0=true 13=10"}},
      // Input 1 is kept whole, the others in tenths; 250000 is no probe.
      {"the first block", Analog(20, {123.4f, 123.4f, 250000.0f, 0.7f, -3.2f, 199999.0f}, 4711),
       {"2=4711 13=20 2AA1A1B0=123 2AA1A1B1=1234 2AA1A1B2=0 2AA1A1B3=7 2AA1A1B4=" +
            std::to_string(static_cast<ULONG>(-32)) + " 2AA1A1B5=1999990"}},
      {"the counter once a cycle", Analog(30, {1, 2, 3, 4, 5, 6}, 4712),
       {"13=30 2AA1A1B0=1 2AA1A1B1=20 2AA1A1B2=30 2AA1A1B3=40 2AA1A1B4=50 2AA1A1B5=60"}},
  });
}

TEST(JumoGeneric, RegistersAreReadOnlyWhereTheBlockHoldsThem) {
  // The byte count says less than the poll asked for: the counter (32-33)
  // and the inputs beyond the count are not read.
  std::string short_counter = Analog(20, {1, 2, 3, 4, 5, 6}, 77, 34);
  short_counter[17] = 66;  // 33 registers
  std::string three_inputs = Analog(30, {1, 2, 3, 4, 5, 6}, 78, 112);
  three_inputs[17] = 13;  // six registers and a half
  // A count beyond the record is bounded by the record.
  std::string beyond = Analog(40, {1, 2, 3, 4, 5, 6}, 79, 4);
  beyond[17] = static_cast<char>(250);
  std::string one_register = Binary(50, 0x0000);
  one_register[17] = 2;
  ExpectSteps({
      {"start", Binary(10, 0x0100), {"0=true 13=10"}},
      {"no counter register", short_counter,
       {"13=20 2AA1A1B0=1 2AA1A1B1=20 2AA1A1B2=30 2AA1A1B3=40 2AA1A1B4=50 2AA1A1B5=60"}},
      {"three inputs", three_inputs, {"13=30 2AA1A1B0=1 2AA1A1B1=20 2AA1A1B2=30"}},
      {"a count beyond the record", beyond, {"13=40 2AA1A1B0=1 2AA1A1B1=20"}},
      {"a binary block without register 1", one_register, {kNop}},
      {"still running: the end comes", Binary(60, 0x0000), {"0=false 6=true 13=60"}},
  });
}

TEST(JumoGeneric, TheIdentificationIsTakenOnceACycle) {
  std::string unterminated = Information(30, std::string(36, 'J'));
  ExpectSteps({
      {"before a start: ignored", Information(5, "early"), {kNop}},
      {"start", Binary(10, 0x0100), {"0=true 13=10"}},
      {"the first, trimmed", Information(20, "  dTRON 316 \t"), {"1=dTRON 316 13=20"}},
      {"the second: ignored", Information(25, "other"), {kNop}},
      {"end", Binary(26, 0x0000), {"0=false 6=true 13=26"}},
      {"the next cycle takes its own", Binary(27, 0x0100) + unterminated,
       // No zero byte: the text ends with the block, not in the check sum.
       {"0=true 13=27", "1=" + std::string(36, 'J') + " 13=30"}},
  });
}

TEST(JumoGeneric, GarbageAndShortHeadsAreDroppedUpToTheNextRecord) {
  const std::string start = Binary(10, 0x0100);
  const struct {
    const char* what;
    std::string garbage;
  } cases[] = {
      {"bytes before a record", std::string("\x00\x11\x22", 3)},
      {"length 0", std::string("\xED\xFE\x00\x00", 4)},
      {"length 3", std::string("\xED\xFE\x03\x00\x01", 5)},
      {"length 17", std::string("\xED\xFE\x11\x00\x01", 5) + std::string(12, '\0')},
      {"a record's start without its mark", start.substr(1)},
      {"a mark byte alone", std::string("\xED", 1)},
  };
  for (const auto& c : cases) {
    ExpectSteps({{c.what, c.garbage + start, {"0=true 13=10"}}});
    // Garbage alone never opens a cycle and leaves nothing behind but a
    // mark byte that may begin the next record.
    CManagedObjectPtr<CParseDataJumo> data = MakeManaged<CParseDataJumo>();
    data->Append(reinterpret_cast<const BYTE*>(c.garbage.data()), static_cast<unsigned>(c.garbage.size()));
    EXPECT_FALSE(data->NextToken(nullptr)) << c.what;
    EXPECT_LE(data->GetLength(), 1u) << c.what;
  }
}

// The golden case.
GoldenCase GoldenJumoCycle() {
  GoldenCase cycle{kelo::parsers::regex::testing::MakeParser<shell::ParserObject<JumoGenericFamily>>,
                   kelo::parsers::testing::ReadFixture(kFolder + "fixtures/jumo_cycle.bin"),
                   kFolder + "golden/jumo_cycle.dump"};
  cycle.prepare = kelo::parsers::regex::testing::SensorsPreparer(kSensors);
  cycle.frame_bytes = kelo::parsers::kFeedHeadBytes;
  // The record's start and end are stamped with the clock.
  cycle.tick_ms = 0;
  return cycle;
}

TEST(JumoGeneric, ACycleGivesItsGoldenRecordHoweverItIsCut) {
  const GoldenCase cycle = GoldenJumoCycle();
  const std::string record = kelo::parsers::regex::testing::ExpectGoldenHoweverCut(cycle);
  EXPECT_NE(record.find("property 10 vt 8 = JUMO dTRON 316\n"), std::string::npos) << record;
  EXPECT_NE(record.find("property 12 vt 19 = 4711\n"), std::string::npos);
  // Failed by its alarms; 123.4 is 123 on input 1 and 1234 on input 2, and
  // the samples lie 1 s and 3 s after the start on the poll's up-time.
  EXPECT_NE(record.find("property 7 vt 19 = 2\n"), std::string::npos);
  EXPECT_NE(record.find("stream \"Sensor01\" 8 bytes: {\\x00\\x00\\x00|"), std::string::npos);
  EXPECT_NE(record.find("stream \"Sensor02\" 8 bytes: \\xD2\\x04\\x00\\x00"), std::string::npos);
  EXPECT_NE(record.find("stream \"Sensor03\" 8 bytes: \\x00\\x00\\x00\\x00"), std::string::npos);
  EXPECT_NE(record.find("stream \"0209.TimeLine\" 8 bytes: d\\x00\\x00\\x00,\\x01\\x00\\x00"), std::string::npos);
  EXPECT_EQ(record.find("early"), std::string::npos);
  EXPECT_EQ(record.find("OTHER"), std::string::npos);
  EXPECT_NE(record.find(kelo::parsers::testing::DumpedText("Alarmes de groupes: 0000000000000100\n")),
            std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::jumo
