// The MELAseal 200 parser: its telegrams as the Melag protocol wraps them,
// composed byte by byte, against the golden records of two batches however
// the records are cut; the values of a row, the seal check, the serial and
// the forms and lengths of a sealing telegram.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/melag_seal2/melag_seal2_family.h"
#include "parsers/melag_seal2/melag_seal2_names.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/golden_stream.h"

namespace kelo::parsers::melag_seal2 {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using kelo::parsers::regex::RegexSensor;
using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::SensorsPreparer;
using kelo::parsers::regex::testing::Tokens;
using kelo::parsers::testing::DumpedText;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/melag_seal2/tests/";

auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<MelagSeal2Family>>;

constexpr RegexSensor kSensors[] = {
    {"Sensor01", kSensorTemperature}, {"Sensor02", kSensorForce}, {"Sensor03", kSensorDuration}};

using Bytes = std::vector<unsigned>;

// A telegram as the Melag protocol hands it on: mark, length, role 1 and
// head kind 1, then the telegram.
std::string Record(const Bytes& telegram) {
  const std::size_t length = telegram.size() + 6;
  std::string out = {'\xED', '\xFE', static_cast<char>(length & 0xFF), static_cast<char>(length >> 8), 1, 1};
  for (unsigned byte : telegram) out.push_back(static_cast<char>(byte));
  return out;
}

std::string Serial() {
  Bytes t = {1, 'A', 5, 0, 7, 1, 9, 3, 8, 2, 6};
  t.resize(24, 0);
  return Record(t);
}

std::string SealCheck(unsigned on) { return Record({1, 'S', on, 0, 0, 0, 0, 0}); }

struct Sealing {
  unsigned result[2];
  unsigned force;
  bool long_form;
  unsigned max_temperature = 185;
  std::size_t length = 0;  // 0: the form's own
};

// 5.3.2024 14:07:09, 12.5 s at 180 degrees; programmed 10.0-15.0 s,
// 175 to the maximum degrees, 30-60 N; user 7, 3 sealings today, 500 to the
// service, 1234 in all.
std::string Seal(const Sealing& s) {
  Bytes t = {1, 'B', s.result[0], s.result[1], 5, 3, 0xE8, 0x07, 14, 7, 9, 12, 5, 180, s.force & 0xFF};
  if (s.long_form) t.push_back(s.force >> 8);
  const Bytes rest = {10, 0, 15, 0, 175, s.max_temperature, 30, 60, 7, 3, 0, 0xF4, 1, 0, 0, 0xD2, 4, 0, 0};
  t.insert(t.end(), rest.begin(), rest.end());
  t.resize(s.length != 0 ? s.length - 6 : (s.long_form ? 65 : 35), 0);
  return Record(t);
}

std::string Batches() {
  return Serial() + SealCheck(1) + Seal({{'O', 'K'}, 300, false}) + Seal({{'F', 3}, 300, true}) +
         Seal({{0, 0}, 40, false, 190});
}

Tokens TokensOf(const std::string& bytes) {
  CManagedObjectPtr<CParseDataExt> data = MakeManaged<CParseDataExt>(MakeManaged<CTokenAssemblyMelagSeal2>(), nullptr);
  return kelo::parsers::regex::testing::FeedData(*data, bytes);
}

TEST(MelagSeal2Test, ASealingGivesItsRow) {
  const Tokens tokens = TokensOf(Seal({{'O', 'K'}, 300, true}));
  ASSERT_EQ(tokens.size(), 1u);
  // Date and time, counters, user, result without a failure, an empty
  // marker, the samples and the programmed limits (12.5 s as 125 tenths).
  EXPECT_EQ(tokens[0],
            "0=true 2=1234 4=05.03.2024 14:07:09 7=OK 32=500 33=3 34=7 35=true 39= "
            "{5C74E620-D1A2-43C8-9BD1-BF6E6D232BB4}=180 {5C74E621-D1A2-43C8-9BD1-BF6E6D232BB4}=300 "
            "{5C74E622-D1A2-43C8-9BD1-BF6E6D232BB4}=125 {926AB410-E9C0-4FC4-B068-D9E3EA354A73}=175 "
            "{926AB411-E9C0-4FC4-B068-D9E3EA354A73}=185 {926AB412-E9C0-4FC4-B068-D9E3EA354A73}=100 "
            "{926AB413-E9C0-4FC4-B068-D9E3EA354A73}=150 {926AB414-E9C0-4FC4-B068-D9E3EA354A73}=30 "
            "{926AB415-E9C0-4FC4-B068-D9E3EA354A73}=60");
}

TEST(MelagSeal2Test, TelegramsGiveTheirValues) {
  struct Case {
    const char* name;
    std::string bytes;
    Tokens expected;  // what the last token holds of them, in order
  } cases[] = {
      {"the serial from A, nine digits", Serial() + Seal({{'O', 'K'}, 40, false}), {" 1=507193826 "}},
      {"F and 3", Seal({{'F', 3}, 40, false}), {" 6=false 7=F3 "}},
      {"two zero bytes", Seal({{0, 0}, 40, false}), {" 6=false 7= "}},
      {"short form: force in one byte", Seal({{'O', 'K'}, 300, false}), {"BB4}=44 "}},
      {"long form: 2C 01", Seal({{'O', 'K'}, 300, true}), {"BB4}=300 "}},
      {"the seal check marks the next row", SealCheck(1) + Seal({{'O', 'K'}, 40, false}), {" 39=* "}},
      {"and that row only", SealCheck(1) + Seal({{'O', 'K'}, 40, false}) + Seal({{'O', 'K'}, 40, false}),
       {" 39= "}},
      {"an S of another length", Record({1, 'S', 1, 0, 0, 0, 0, 0, 0}) + Seal({{'O', 'K'}, 40, false}),
       {" 39= "}},
  };
  for (const Case& c : cases) {
    const Tokens tokens = TokensOf(c.bytes);
    ASSERT_FALSE(tokens.empty()) << c.name;
    for (const std::string& part : c.expected) {
      EXPECT_NE((tokens.back() + " ").find(part), std::string::npos) << c.name << ": " << tokens.back();
    }
  }
  // An A whose serial holds another byte than a digit value keeps the
  // serial before it.
  Bytes text_serial = {1, 'A', 'M', 'E', 'L', 'A', 'G', ' ', '1', '7', ' '};
  text_serial.resize(24, 0);
  EXPECT_NE(TokensOf(Serial() + Record(text_serial) + Seal({{'O', 'K'}, 40, false})).back().find(" 1=507193826 "),
            std::string::npos);
  EXPECT_EQ(TokensOf(Record(text_serial) + Seal({{'O', 'K'}, 40, false})).back().find(" 1="), std::string::npos);
  // Before an A the rows have no device identifier.
  EXPECT_EQ(TokensOf(Seal({{'O', 'K'}, 40, false}))[0].find(" 1="), std::string::npos);
}

TEST(MelagSeal2Test, WhatIsNoSealingGivesOnlyANop) {
  const std::string nop = "25=false";
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"a B of length 42", Seal({{'O', 'K'}, 40, false, 185, 42})},
      {"a B of length 70", Seal({{'O', 'K'}, 40, true, 185, 70})},
      {"no marker 1", Record({2, 'B', 'O', 'K', 0, 0, 0, 0})},
      {"another letter", Record({1, 'X', 0, 0, 0, 0, 0, 0})},
      {"an A of another length", Record({1, 'A', 5, 0, 7, 1, 9, 3, 8, 2, 6})},
  };
  for (const Case& c : cases) EXPECT_EQ(TokensOf(c.bytes), (Tokens{nop})) << c.name;
  // A B of another length clears the seal check all the same.
  const Tokens tokens = TokensOf(SealCheck(1) + Seal({{'O', 'K'}, 40, false, 185, 42}) + Seal({{'O', 'K'}, 40, false}));
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_NE(tokens[2].find(" 39= "), std::string::npos) << tokens[2];
}

TEST(MelagSeal2Test, TwoBatchesGiveTheirGoldenRecordsHoweverCut) {
  GoldenCase batches{MakeParser,
                     kelo::parsers::stream::testing::ComposedFixture(kFolder + "fixtures/batches.bin", Batches()),
                     kFolder + "golden/batches.dump"};
  batches.prepare = SensorsPreparer(kSensors);
  batches.records = 2;
  batches.tick_ms = 0;
  const std::string records = ExpectGoldenHoweverCut(batches);
  // The user, a blank line and the six limits; another maximum temperature
  // starts the second batch.
  EXPECT_NE(records.find(DumpedText("Utilisateur      : 7   \n" + std::string(23, ' ') + "\nDur\xE9" "e (min)      : 10.0\n")),
            std::string::npos);
  // The seal check marks the first row only; F3 fails, a short form's
  // force keeps its low byte.
  EXPECT_NE(records.find(DumpedText("OK   | 05.03.2024 14:07:09 | 12.5 s | 180 \xB0" "C |  44 N |      3 |        500 |"
                                    "     1234 | *     \nF3   | 05.03.2024 14:07:09 | 12.5 s | 180 \xB0" "C | 300 N |")),
            std::string::npos);
  EXPECT_NE(records.find(DumpedText("Temp\xE9rature (max): 185 \n")), std::string::npos);
  EXPECT_NE(records.find(DumpedText("Temp\xE9rature (max): 190 \n")), std::string::npos);
  // The limits are no sensors of the record.
  EXPECT_EQ(records.find("926AB41"), std::string::npos);
  EXPECT_NE(records.find("property 10 vt 8 = 507193826\n"), std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::melag_seal2
