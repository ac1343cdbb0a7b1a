// The HpMed parser over Read responses of the twenty variables: the tokens
// of one response, the Bad-status rule, and two cycles (OK and NOK) against
// their golden records however the bytes are cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/hpmed_opc/hpmed_opc_family.h"
#include "parsers/opcua_telegram/testing/read_responses.h"
#include "parsers/shell/shell_parser_object.h"

using kelo::parsers::hpmed::CTokenAssemblyHpMedOpc;
using kelo::parsers::hpmed::kOpcSensors;

namespace kelo::parsers::hpmed {

using kelo::corelib::MakeManaged;

namespace {

namespace rr = kelo::parsers::opcua::testing;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/hpmed_opc/tests/";
auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<HpMedOpcFamily>>;

// What a Hero 65 answers, variable by variable; Bad() where the server
// could not read a variable.
struct Hero {
  rr::Result aborted = rr::Bool(false);
  rr::Result active = rr::Bool(true);
  rr::Result batch = rr::UInt(4711);
  rr::Result temperature = rr::Float(121.37f);
  rr::Result pressure = rr::Float(2050.9f);
  rr::Result pressure_ext = rr::Float(-850.0f);
  rr::Result set_point = rr::UInt(134);
  rr::Result time = rr::Text("10:30:00");
  rr::Result phase = rr::Text("Vorvakuum");
  rr::Result error = rr::Text("");
  rr::Result program = rr::Text("Universal 134 \xC2\xB0" "C");

  // The variables the parser does not read carry no value.
  std::string Bytes() const {
    return rr::ReadResponseBytes({aborted, active, rr::Empty(), batch, rr::UInt(650123), pressure, pressure_ext,
                                  rr::Float(2040.0f), rr::Float(134.4f), temperature, rr::Float(120.96f), set_point,
                                  rr::Empty(), rr::Text("15.01.2026"), phase, time, error, rr::Text("Hero 65"),
                                  program, rr::Empty()});
  }
};

std::vector<std::string> Tokens(CTokenAssemblyHpMedOpc& assembly, const std::string& bytes) {
  bool whole = false;
  std::vector<std::string> tokens = rr::TokensOf(assembly, bytes, &whole);
  EXPECT_TRUE(whole);
  return tokens;
}

const std::string kS1 = kOpcSensors[0].identifier;

TEST(HpMedOpcTest, TheFirstActiveResponseOpensTheCycleInOrder) {
  auto assembly = MakeManaged<CTokenAssemblyHpMedOpc>();
  EXPECT_EQ(Tokens(*assembly, Hero{.active = rr::Bool(false)}.Bytes()), std::vector<std::string>{"25=false"});
  const std::vector<std::string> tokens = Tokens(*assembly, Hero{}.Bytes());
  ASSERT_EQ(tokens.size(), 9u);
  EXPECT_EQ(tokens[0], "0=false");
  EXPECT_EQ(tokens[1], "0=true");
  EXPECT_EQ(tokens[2], "1=650123 2=4711 3=Universal 134 \xB0" "C 16=15.01.2026 00:00:00 17=01.01.1970 10:30:00");
  EXPECT_EQ(tokens[3], "49=01");
  EXPECT_EQ(tokens[4], "49=02");
  EXPECT_EQ(tokens[5], "48=03");
  EXPECT_EQ(tokens[6], "48=04");
  // 121.37 gives 1213 tenths, 2050.9 gives 2050; -850 is kept as the
  // two's-complement pattern of -850.
  EXPECT_EQ(tokens[7], "10=15.01.2026 00:00:00 11=01.01.1970 10:30:00 26=Vorvakuum " + kS1 + "=1213 " +
                           kOpcSensors[1].identifier + "=1209 " + kOpcSensors[2].identifier + "=1344 " +
                           kOpcSensors[3].identifier + "=2050 " + kOpcSensors[4].identifier + "=" +
                           std::to_string(static_cast<ULONG>(-850)) + " " + kOpcSensors[5].identifier + "=2040");
  EXPECT_EQ(tokens[8], "12=10:30:00 Hero 65");
}

TEST(HpMedOpcTest, SetPointLinesAndMessageLinesOncePerCycle) {
  auto assembly = MakeManaged<CTokenAssemblyHpMedOpc>();
  const std::vector<std::string> at_121 = Tokens(*assembly, Hero{.set_point = rr::UInt(121)}.Bytes());
  EXPECT_EQ(std::vector<std::string>(at_121.begin() + 3, at_121.begin() + 7),
            (std::vector<std::string>{"48=01", "48=02", "49=03", "49=04"}));
  // The same error text in consecutive responses is written once.
  std::size_t door_lines = 0;
  for (int i = 0; i < 3; ++i) {
    for (const std::string& token : Tokens(*assembly, Hero{.error = rr::Text("Door")}.Bytes())) {
      door_lines += token == "12=10:30:00 Door";
    }
  }
  EXPECT_EQ(door_lines, 1u);
  Tokens(*assembly, Hero{.active = rr::Bool(false)}.Bytes());
  // The next cycle writes it again; a set-point of 123 shows no line.
  const std::vector<std::string> next =
      Tokens(*assembly, Hero{.set_point = rr::UInt(123), .error = rr::Text("Door")}.Bytes());
  ASSERT_EQ(next.size(), 6u);
  EXPECT_EQ(next[5], "12=10:30:00 Door");
}

TEST(HpMedOpcTest, ABadProcessActiveIsNoObservation) {
  auto assembly = MakeManaged<CTokenAssemblyHpMedOpc>();
  Tokens(*assembly, Hero{}.Bytes());
  // Neither a Bad nor a missing flag ends the cycle: only the Nop.
  EXPECT_EQ(Tokens(*assembly, Hero{.active = rr::Bad()}.Bytes()), std::vector<std::string>{"25=false"});
  EXPECT_EQ(Tokens(*assembly, rr::ReadResponseBytes({rr::Bool(false)})), std::vector<std::string>{"25=false"});
  // A Bad reading of a sensor gives no sample of it; the others stay.
  const std::vector<std::string> tokens = Tokens(*assembly, Hero{.temperature = rr::Bad()}.Bytes());
  ASSERT_FALSE(tokens.empty());
  EXPECT_EQ(tokens[0].find(kS1), std::string::npos);
  EXPECT_NE(tokens[0].find(kOpcSensors[1].identifier), std::string::npos);
  // The end: a Bad "ProcessAborted" in the last response falls back on the
  // last observed one.
  Tokens(*assembly, Hero{.aborted = rr::Bool(true)}.Bytes());
  const std::vector<std::string> end = Tokens(*assembly, Hero{.aborted = rr::Bad(), .active = rr::Bool(false)}.Bytes());
  EXPECT_EQ(end, (std::vector<std::string>{"6=false 7=NOK", "0=false"}));
}

// The end of a cycle as small as it comes: the flag and the result's
// variable, every other variable without a value.
std::string EndResponse(bool aborted) {
  std::vector<rr::Result> results(kVariableCount, rr::Empty());
  results[kProcessAborted] = rr::Bool(aborted);
  results[kProcessActive] = rr::Bool(false);
  return rr::ReadResponseBytes(results);
}

std::string Records(const char* name, const std::string& bytes, std::size_t records, bool every_split) {
  return rr::ExpectGoldenSequence({MakeParser, kFolder, name, bytes,
                                   kelo::parsers::regex::testing::SensorsPreparer(kSensors), records, every_split});
}

// The start of a cycle in few bytes, for the cuts at every byte.
std::string ShortStart(std::uint32_t batch, std::uint32_t set_point) {
  Hero hero{.batch = rr::UInt(batch), .set_point = rr::UInt(set_point), .phase = rr::Text("PV"),
            .program = rr::Text("U134")};
  return hero.Bytes();
}

TEST(HpMedOpcTest, AnOkCycleHoweverCut) {
  const std::string ok = Records("hpmed_ok", ShortStart(4711, 134) + EndResponse(false), 1, true);
  EXPECT_NE(ok.find("property 10 vt 8 = OK\n"), std::string::npos);
  EXPECT_NE(ok.find("property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(ok.find("property 12 vt 19 = 4711\n"), std::string::npos);
}

TEST(HpMedOpcTest, ANokCycleHoweverCut) {
  const std::string nok = Records("hpmed_nok", ShortStart(4712, 121) + EndResponse(true), 1, true);
  EXPECT_NE(nok.find("property 10 vt 8 = NOK\n"), std::string::npos);
  EXPECT_NE(nok.find("property 7 vt 19 = 2\n"), std::string::npos);
  EXPECT_NE(nok.find("property 12 vt 19 = 4712\n"), std::string::npos);
}

// Two cycles: OK at 134 degrees with a Bad response amid it, NOK at 121
// (fed whole and byte by byte; the cuts at every byte are the small
// sequences' above).
TEST(HpMedOpcTest, TwoCyclesGiveTheirGoldenRecords) {
  std::string bytes = Hero{.active = rr::Bool(false)}.Bytes();
  bytes += Hero{}.Bytes();
  bytes += Hero{.temperature = rr::Float(134.2f), .time = rr::Text("10:31:00"), .phase = rr::Text("Sterilisation"),
                .error = rr::Text("Door warning")}
               .Bytes();
  bytes += Hero{.active = rr::Bad()}.Bytes();
  bytes += Hero{.temperature = rr::Float(90.5f), .time = rr::Text("10:35:00"), .phase = rr::Text("Trocknung"),
                .error = rr::Text("Door warning")}
               .Bytes();
  bytes += Hero{.active = rr::Bool(false), .time = rr::Text("10:36:00")}.Bytes();
  bytes += Hero{.batch = rr::UInt(4712), .set_point = rr::UInt(121), .time = rr::Text("11:00:00")}.Bytes();
  bytes += Hero{.aborted = rr::Bool(true), .active = rr::Bool(false), .time = rr::Text("11:02:00")}.Bytes();
  const std::string records = Records("hpmed_two_cycles", bytes, 2, false);
  const std::size_t second = records.find("----\n");
  ASSERT_NE(second, std::string::npos);
  const std::string first = records.substr(0, second);
  using kelo::parsers::testing::DumpedText;
  EXPECT_NE(first.find("property 9 vt 8 = Universal 134 \\xB0C\n"), std::string::npos);
  EXPECT_NE(first.find(DumpedText("10:30:00 Hero 65\n10:31:00 Door warning\n")), std::string::npos);
  // Three samples: 121.37, 134.2 and 90.5 degrees in tenths; the Bad
  // response between them is none.
  EXPECT_NE(first.find("stream \"Sensor01\" 12 bytes"), std::string::npos);
  EXPECT_NE(first.find("property 3 vt 8 = 905.000000000\n"), std::string::npos);
  EXPECT_NE(first.find("property 10 vt 8 = OK\n"), std::string::npos);
  EXPECT_NE(records.substr(second).find("property 10 vt 8 = NOK\n"), std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::hpmed
