// The Entrhal Dira parser: the Modbus RTU exchange as the polling protocol
// wraps it, composed record by record, against a golden record of
// measurements; what a request and an answer must hold to be read, the
// sequence counter, the register values and the temperature-difference
// limit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_property.h"
#include "parsers/binary_data/feed_head.h"
#include "parsers/entrhal_dira/entrhal_dira_family.h"
#include "parsers/entrhal_dira/entrhal_dira_names.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/golden_stream.h"
#include "platform/sys/time_zone.h"

namespace kelo::parsers::entrhal_dira {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using kelo::parsers::regex::RegexSensor;
using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::SensorsPreparer;
using kelo::parsers::regex::testing::Tokens;
using kelo::parsers::testing::CTestHost;
using kelo::parsers::testing::DumpedText;

// The fixture and golden names are appended to this directly, so the trailing slash has to stay.
const std::string kFolder = KELO_SOURCE_DIR "/parsers/entrhal_dira/tests/";

auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<EntrhalDiraFamily>>;

// Actual, reference and difference in turn; the batch test prepares its parser with this list.
constexpr RegexSensor kSensors[] = {
    {"Sensor01", kSensorActual}, {"Sensor02", kSensorReference}, {"Sensor03", kSensorDifference}};

// The role sits in byte 4 of a record's head. The assembly's own role constants are local to its
// source file, so these two must be kept equal to them by hand.
constexpr char kRoleAnswer = 1;
constexpr char kRoleRequest = 2;

// Puts the six-byte head before a telegram. The length counts the head too and goes low byte
// first, unlike the words inside the telegram: a request's 8 bytes give 14, sent as 0E 00. The
// station therefore lands at byte 6 and the function at byte 7, where the assembly looks for it.
std::string Record(char role, const std::string& telegram) {
  const std::size_t length = telegram.size() + 6;
  return std::string{'\xED', '\xFE', static_cast<char>(length), static_cast<char>(length >> 8), role, 0} + telegram;
}

// High byte first, as Modbus sends a register: 0x5706 becomes 57 06.
std::string Word(unsigned value) { return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)}; }

// Station 1, function 3; check sums left 0 (not verified).
std::string Request(unsigned first, unsigned count) {
  // The strings are built with explicit lengths because a zero byte would otherwise end them
  // early.
  return Record(kRoleRequest, std::string("\x01\x03", 2) + Word(first) + Word(count) + std::string(2, '\0'));
}
// The byte count is taken from the data, so it agrees with what follows. A four-byte value makes a
// record of 6 + 3 + 4 + 2 = 15 bytes, just the length the assembly asks for two registers.
std::string Answer(const std::string& data) {
  return Record(kRoleAnswer, std::string("\x01\x03", 2) + static_cast<char>(data.size()) + data + std::string(2, '\0'));
}
// Two registers: the low word first.
std::string Bits(std::uint32_t bits) { return Word(bits & 0xFFFF) + Word(bits >> 16); }
// 25.0 has the bits 0x41C80000 and is sent as 00 00 41 C8.
std::string Float(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof(bits));
  return Bits(bits);
}
// The request asks for two registers whatever the data holds, so the data must be at least four
// bytes for the answer to be read.
std::string Read(unsigned reg, const std::string& data) { return Request(reg, 2) + Answer(data); }

// Function 0x83 with exception code 2. The record is 11 bytes long, more than an answer's 9-byte
// head, so it is the function byte that turns it away and not the length.
std::string Exception() { return Record(kRoleAnswer, std::string("\x01\x83\x02\x00\x00", 5)); }

std::string Batch() {
  // The first row comes with the reference read, since 500 is above the starting 0. The 25.5 read
  // then finds 3, which is below 500 and gives no row but becomes the new base, so 4 is growth
  // again. The second row reuses the 180.25 and both counters of the first.
  return Read(kRegisterSequence, Bits(500)) + Read(kRegisterActual, Float(180.25f)) +
         Read(kRegisterDifference, Float(-3.0f)) + Read(kRegisterService, Float(1234.4f)) +
         Read(kRegisterOperating, Float(56.0f)) + Read(kRegisterReference, std::string("\x00\x00\x41\xC8", 4)) +
         // The sequence falls to 3: no row; 4 gives one again.
         Read(kRegisterSequence, Bits(3)) + Read(kRegisterReference, Float(25.5f)) +
         Read(kRegisterSequence, Bits(4)) + Read(kRegisterDifference, Float(3.01f)) +
         // An exception answer leaves the request for the answer after it.
         Request(kRegisterReference, 2) + Exception() + Answer(Float(26.0f));
}

// A new assembly for each call, so no register, pending request or last sequence carries over from
// one case to the next.
Tokens TokensOf(const std::string& bytes) {
  CManagedObjectPtr<CParseDataExt> data = MakeManaged<CParseDataExt>(MakeManaged<CTokenAssemblyEntrhalDira>(), nullptr);
  return kelo::parsers::regex::testing::FeedData(*data, bytes);
}

// A row's token, after the registers the prefix reads.
std::string RowAfter(const std::string& prefix) {
  // With no token at all the text is empty, and the search for a case's part fails there instead
  // of reading past an empty list.
  const Tokens tokens = TokensOf(prefix);
  return tokens.empty() ? "" : tokens.back();
}

// All that a row needs except the reference temperature: no row comes from this alone, and the
// next read of the reference completes one.
const std::string kKnown = Read(kRegisterSequence, Bits(1)) + Read(kRegisterActual, Float(180.0f)) +
                           Read(kRegisterDifference, Float(-1.234f));

// Each case ends with a reference read that completes a row, and looks for one value in its text.
// The difference -1.234 is rounded to -1.23, loses its sign and becomes 123.
TEST(EntrhalDiraTest, RegistersGiveTheRowsValues) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* part;  // of the last token
  } cases[] = {
      {"00 00 41 C8 is 25.0", kKnown + Read(kRegisterReference, std::string("\x00\x00\x41\xC8", 4)), "{0DDE10C1-EACB-4D0E-B708-C3AE243883B4}=2500"},
      {"-1.234 as 1.23", kKnown + Read(kRegisterReference, Float(25)), "{0DDE10C2-EACB-4D0E-B708-C3AE243883B4}=123"},
      {"1.05 is 105 hundredths", Read(kRegisterSequence, Bits(1)) + Read(kRegisterActual, Float(1.05f)) +
                                      Read(kRegisterDifference, Float(0)) + Read(kRegisterReference, Float(25)),
       "{0DDE10C0-EACB-4D0E-B708-C3AE243883B4}=105"},
      {"1234.4 as 00001234", kKnown + Read(kRegisterService, Float(1234.4f)) + Read(kRegisterReference, Float(25)),
       " 40=00001234"},
      {"one register: its 16 bits", Request(kRegisterSequence, 1) + Answer(Word(1)) + Read(kRegisterActual, Float(180.0f)) +
                                        Read(kRegisterDifference, Float(1)) + Read(kRegisterReference, Float(25)),
       " 35=true"},
  };
  for (const Case& c : cases) {
    const std::string row = RowAfter(c.bytes);
    EXPECT_NE(row.find(c.part), std::string::npos) << c.name << ": " << row;
  }
}

// Only the token of the last record is compared, as earlier ones may be rows: in "the same
// sequence twice" the first reference read gives a row and the second finds 1 against 1. The
// answer whose byte count is 8 would need a record of 9 + 8 + 2 = 19 bytes and has 13.
TEST(EntrhalDiraTest, WhatIsNoRowGivesANop) {
  const std::string nop = "25=false";
  const std::string reference = Read(kRegisterReference, Float(25));
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"no sequence counter yet", Read(kRegisterActual, Float(1)) + Read(kRegisterDifference, Float(1)) + reference},
      {"no difference yet", Read(kRegisterSequence, Bits(1)) + Read(kRegisterActual, Float(1)) + reference},
      {"the same sequence twice", kKnown + reference + reference},
      {"a request of 11 bytes", kKnown + Record(kRoleRequest, std::string("\x01\x03\x57\x06\x00", 5)) +
                                     Answer(Float(25))},
      {"an answer short of the registers asked", kKnown + Request(kRegisterReference, 2) + Answer(Word(0x41C8))},
      {"an answer whose byte count outruns it",
       kKnown + Request(kRegisterReference, 2) + Record(kRoleAnswer, std::string("\x01\x03\x08\x00\x00\x41\xC8", 7))},
      {"an answer without a request", kKnown + Answer(Float(25))},
      {"three registers", kKnown + Request(kRegisterReference, 3) + Answer(Float(25) + Word(0))},
      {"a register off the table", kKnown + Read(0x5705, Float(25))},
  };
  for (const Case& c : cases) {
    const Tokens tokens = TokensOf(c.bytes);
    ASSERT_FALSE(tokens.empty()) << c.name;
    EXPECT_EQ(tokens.back(), nop) << c.name << ": " << tokens.back();
  }
  // A short answer uses the request up: the next answer has none to fill.
  EXPECT_EQ(TokensOf(kKnown + Request(kRegisterReference, 2) + Answer(Word(1)) + Answer(Float(25))).back(), nop);
}

// Rows at 5.3.2024 14:07:09 UTC (the test clock starts on 1 March), a
// difference limit of 3 degrees.
kelo::parsers::testing::DevicePreparer Device() {
  // Four days and 14:07:09 after the clock's start, in milliseconds. Both sections get their class
  // as well as a name, and the limit is written as a whole number of degrees.
  return [](CTestHost& host) {
    host.Clock().Advance((4 * 86400 + 14 * 3600 + 7 * 60 + 9) * 1000ull);
    CKeloStorage limits = host.Device().CreateStorage("1000.Seal.Limits");
    limits.SetClass(kClassSealLimits);
    CKeloStorage temperature = limits.CreateStorage("LimitTemperature");
    temperature.SetClass(kClassTemperatureLimit);
    temperature.GetProperty(kPropertyLimit).SetValueULong(3, false, true);
  };
}

// Rows take the computer's local time; a zone without offset or summer time makes that equal to
// the test clock's UTC.
std::shared_ptr<const kelo::sys::TimeZone> Utc() {
  kelo::sys::ZoneRule rule;
  kelo::sys::ZoneRule::Parse("UTC0", &rule);
  return kelo::sys::MakeRuleTimeZone(rule);
}

TEST(EntrhalDiraTest, ABatchGivesItsGoldenRecord) {
  // Has to be in place before the parser runs, or the expected times would depend on the zone of
  // the machine.
  kelo::sys::ScopedTimeZoneOverride utc(Utc());
  GoldenCase batch{MakeParser, kelo::parsers::stream::testing::ComposedFixture(kFolder + "fixtures/batch.bin", Batch()),
                   kFolder + "golden/batch.dump"};
  batch.prepare = SensorsPreparer(kSensors);
  batch.device = Device();
  // Both rows are expected at 14:07:09, so the clock must not move on between records.
  batch.tick_ms = 0;
  batch.frame_bytes = kelo::parsers::kFeedHeadBytes;
  const std::string records = ExpectGoldenHoweverCut(batch);
  // 3.00 within the limit, 3.01 beyond it and marked; the second row only
  // after the sequence counter grew again.
  EXPECT_NE(records.find(DumpedText("\n    | 05.03.24 14:07:09 | 180.25 \xB0" "C | 25.00 \xB0" "C |   3.00 \xB0" "C | 00001234  | 00000056\n")),
            std::string::npos);
  EXPECT_NE(records.find(DumpedText("\n*   | 05.03.24 14:07:09 | 180.25 \xB0" "C | 26.00 \xB0" "C |   3.01 \xB0" "C |")),
            std::string::npos);
  // 25.5 was read while the sequence had fallen from 500 to 3, so it must not show up in any row.
  EXPECT_EQ(records.find(DumpedText("25.50")), std::string::npos);
  // With both rows at the same second, the record's two date properties are equal.
  EXPECT_NE(records.find("property 4 vt 7 = 3/5/2024 2:07:09 PM\n      property 5 vt 7 = 3/5/2024 2:07:09 PM\n"),
            std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::entrhal_dira
