// The EnviroFalk reverse-osmosis parser: what each answer of the poll gives,
// what it refuses, how a pass is released, where a record is bounded and
// when it is succeeded, and two passes against their golden record however
// they are cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/binary_data/feed_head.h"
#include "parsers/envirofalk_osmose/envirofalk_osmose_family.h"
#include "parsers/envirofalk_osmose/token_assembly_envirofalk_osmose.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/shell/shell_parser_object.h"

namespace kelo::parsers::envirofalk {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

using Tokens = std::vector<std::string>;
using kelo::parsers::regex::testing::GoldenCase;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/envirofalk_osmose/tests/";
const std::string kNop = "25=false";

// The poll's order of addresses.
constexpr unsigned kPollOrder[] = {0x00C0, 0x00D0, 0x0100, 0x0170, 0x0380, 0x0220, 0x03C0};

// The answer record of one read of 16 coils as the poll hands it on: plain
// head, role 0, the transaction (the address, low byte first), unit 0,
// function 1, byte count 2 and the two coil bytes.
std::string Answer(unsigned address, unsigned value, char role = 0) {
  return {'\xED', '\xFE', 17, 0, role, 0, static_cast<char>(address & 0xFF), static_cast<char>(address >> 8),
          0, 0, 0, 5, 0, 1, 2, static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
}

std::string Pass(const std::vector<unsigned>& values) {
  std::string bytes;
  for (std::size_t i = 0; i < values.size(); ++i) bytes += Answer(kPollOrder[i], values[i]);
  return bytes;
}

// The tokens the bytes give, as the state engine asks for them.
Tokens TokensOf(CParseData& data, const std::string& bytes) {
  return kelo::parsers::regex::testing::FeedData(data, bytes);
}

CManagedObjectPtr<CParseData> MakeData() {
  return MakeManagedAs<CParseData, CParseDataExt>(MakeManaged<CTokenAssemblyEnviroFalkOsmose>().Get(), nullptr);
}

std::string Sensor(unsigned index, unsigned sample) {
  return std::string(kSensors[index].identifier) + "=" + std::to_string(sample);
}

TEST(EnviroFalkOsmose, EachAnswerAddsItsValueAndAPassIsReleasedByItsLast) {
  CManagedObjectPtr<CParseData> data = MakeData();
  EXPECT_EQ(TokensOf(*data, Answer(0x00C0, 0x012C)), Tokens{kNop});
  Tokens rest;
  for (std::size_t i = 1; i < std::size(kPollOrder); ++i) {
    for (const std::string& token : TokensOf(*data, Answer(kPollOrder[i], 10 * i))) rest.push_back(token);
  }
  // Six Nops in all, then running, succeeded, the pass's seven values.
  const std::string values = Sensor(0, 300) + " " + Sensor(1, 10) + " " + Sensor(2, 20) + " " + Sensor(3, 30) +
                             " " + Sensor(4, 40) + " " + Sensor(5, 50) + " " + Sensor(6, 60);
  EXPECT_EQ(rest, (Tokens{kNop, kNop, kNop, kNop, kNop, "0=true", "6=true", values}));
}

TEST(EnviroFalkOsmose, AnswersThatAreNotOneValueOfAKnownAddressGiveNops) {
  std::string exception = Answer(0x00C0, 0x0102);
  exception[13] = '\x81';
  exception[14] = 1;  // an exception answer: one byte
  std::string four_bytes = Answer(0x00C0, 0);
  four_bytes[14] = 4;
  std::string frame_beyond = Answer(0x00C0, 0);
  frame_beyond[11] = 6;  // the frame says one byte more than the record holds
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"transaction 00 C0", std::string("\xED\xFE\x11\x00\x00\x00\x00\xC0\x00\x00\x00\x05\x00\x01\x02\x01\x2C", 17)},
      {"role 1", Answer(0x00C0, 0x012C, 1)},
      {"13 bytes", std::string("\xED\xFE\x0D\x00\x00\x00", 6) + Answer(0x00C0, 0x012C).substr(6, 7)},
      {"16 bytes", std::string("\xED\xFE\x10\x00", 4) + Answer(0x00C0, 0x012C).substr(4, 12)},
      {"byte count 1", exception},
      {"byte count 4", four_bytes},
      {"a frame beyond the record", frame_beyond},
      {"an address outside the map", Answer(0x0200, 7)},
  };
  for (const auto& c : cases) {
    CManagedObjectPtr<CParseData> data = MakeData();
    EXPECT_EQ(TokensOf(*data, c.bytes), Tokens{kNop}) << c.what;
    // Nothing of it reaches the pass's values.
    const Tokens last = TokensOf(*data, Answer(0x03C0, 5));
    ASSERT_EQ(last.size(), 3u) << c.what;
    EXPECT_EQ(last[2], Sensor(6, 5)) << c.what;
  }
}

// A pass that lacks an address releases what it has, succeeded all the
// same; the bound's pass ends the record after its values, and the next
// pass opens the next one.
TEST(EnviroFalkOsmose, ARecordIsBoundedToADaysPassesAndAPassLackingAnAddressStillSucceeds) {
  CManagedObjectPtr<CParseData> data = MakeData();
  const std::string whole = Pass({1, 2, 3, 4, 5, 6, 7});
  const std::string lacking = Pass({1, 2, 3}) + Answer(0x0380, 5) + Answer(0x0220, 6) + Answer(0x03C0, 7);
  const Tokens first = TokensOf(*data, whole);
  const Tokens short_pass = TokensOf(*data, lacking);
  ASSERT_GE(short_pass.size(), 3u);
  EXPECT_EQ(short_pass[short_pass.size() - 3], "0=true");
  EXPECT_EQ(short_pass[short_pass.size() - 2], "6=true");
  EXPECT_EQ(short_pass.back().find(Sensor(3, 4)), std::string::npos) << "no value for the address not answered";
  for (unsigned pass = 3; pass < CTokenAssemblyEnviroFalkOsmose::kPassesPerRecord; ++pass) {
    const Tokens tokens = TokensOf(*data, whole);
    ASSERT_EQ(tokens.back(), first.back()) << pass;
  }
  const Tokens closing = TokensOf(*data, whole);
  ASSERT_GE(closing.size(), 3u);
  EXPECT_EQ(closing[closing.size() - 2], first.back()) << "the last pass's values, in the record";
  EXPECT_EQ(closing.back(), "0=false");
  EXPECT_EQ(TokensOf(*data, whole), first) << "the next record begins as the first";
}

// The golden case.
GoldenCase GoldenOsmosePasses() {
  GoldenCase passes{kelo::parsers::regex::testing::MakeParser<shell::ParserObject<EnviroFalkOsmoseFamily>>,
                    kelo::parsers::testing::ReadFixture(kFolder + "fixtures/osmose_passes.bin"),
                    kFolder + "golden/osmose_passes.dump"};
  passes.prepare = kelo::parsers::regex::testing::SensorsPreparer(kSensors);
  passes.frame_bytes = kelo::parsers::kFeedHeadBytes;
  // The unit stops answering: the recording time-out ends the record.
  passes.finish_ms = 130000;
  passes.tick_ms = 0;
  return passes;
}

TEST(EnviroFalkOsmose, TwoPassesGiveTheirGoldenRecordHoweverTheyAreCut) {
  const GoldenCase passes = GoldenOsmosePasses();
  const std::string record = kelo::parsers::regex::testing::ExpectGoldenHoweverCut(passes);
  // 0x00C0 with 01 2C is 300; 0x0220 carries Sensor06, 0x0380 Sensor05;
  // nothing of the refused answers (0x1111 to 0x4444) is a sample.
  EXPECT_NE(record.find("stream \"Sensor01\" 8 bytes: ,\\x01\\x00\\x006\\x01\\x00\\x00"), std::string::npos) << record;
  EXPECT_NE(record.find("stream \"Sensor05\" 8 bytes: P\\x00\\x00\\x00Q\\x00\\x00\\x00"), std::string::npos);
  EXPECT_NE(record.find("stream \"Sensor06\" 8 bytes: \\xB6\\x03\\x00\\x00\\xAC\\x03\\x00\\x00"), std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::envirofalk
