// The Systec parser over Read responses of the 25 variables: the tokens of
// one response, the program messages, the result from what the cycle
// collected, and OK, Sterile and NOK cycles against their golden records
// however the bytes are cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/opcua_telegram/testing/read_responses.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/systec_opc/systec_opc_family.h"

using kelo::parsers::systec::CTokenAssemblySystecOpc;
using kelo::parsers::systec::kOpcSensors;

namespace kelo::parsers::systec {

using kelo::corelib::MakeManaged;

namespace {

namespace rr = kelo::parsers::opcua::testing;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/systec_opc/tests/";
auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<SystecOpcFamily>>;

// What a Systec autoclave answers, variable by variable; the variables the
// parser does not read carry no value.
struct Autoclave {
  rr::Result alarm = rr::Text("");
  rr::Result on_cycle = rr::Bool(true);
  rr::Result on_error = rr::Bool(false);
  rr::Result sterile = rr::Bool(false);
  rr::Result date_time = rr::Text("15.01.2026 | 10:30:00");
  rr::Result stage = rr::Text("Heat");
  rr::Result message1 = rr::Text("");
  rr::Result message2 = rr::Text("");
  rr::Result chamber_temp = rr::Float(121.456f);
  rr::Result chamber_press = rr::Float(-0.85f);
  rr::Result machine = rr::Text("VX-95");

  std::string Bytes() const {
    return rr::ReadResponseBytes({alarm, rr::Text(""), rr::Text(" 4711-2 "), rr::Text("2.1"), machine, rr::Empty(),
                                  stage, rr::Empty(), date_time, rr::Empty(), rr::Empty(), rr::Empty(), on_cycle,
                                  on_error, message1, message2, rr::Text("Universal"), rr::UInt(815), sterile,
                                  chamber_press, chamber_temp, rr::Float(99.5f), rr::Float(1.013f), rr::Float(20.0f),
                                  rr::Float(45.25f)});
  }
};

std::vector<std::string> Tokens(CTokenAssemblySystecOpc& assembly, const std::string& bytes) {
  bool whole = false;
  std::vector<std::string> tokens = rr::TokensOf(assembly, bytes, &whole);
  EXPECT_TRUE(whole);
  return tokens;
}

std::string Sample(std::size_t sensor, long value) {
  return std::string(kOpcSensors[sensor].identifier) + "=" + std::to_string(static_cast<ULONG>(value));
}

TEST(SystecOpcTest, TheFirstResponseOfACycle) {
  auto assembly = MakeManaged<CTokenAssemblySystecOpc>();
  const std::vector<std::string> tokens = Tokens(*assembly, Autoclave{}.Bytes());
  ASSERT_EQ(tokens.size(), 6u);
  EXPECT_EQ(tokens[0], "0=false");
  EXPECT_EQ(tokens[1], "0=true");
  EXPECT_EQ(tokens[2], "1=4711-2 2=815 3=Universal 8=15.01.2026 10:30:00");
  // 121.456 in hundredths is 12145; -0.85 is the pattern of -85.
  EXPECT_EQ(tokens[3], "11=15.01.2026 10:30:00 26=Heat " + Sample(0, 12145) + " " + Sample(1, -85) + " " +
                           Sample(2, 9950) + " " + Sample(3, 101) + " " + Sample(4, 2000) + " " + Sample(5, 4525));
  EXPECT_EQ(tokens[4], "12=10:30:00 VX-95");
  EXPECT_EQ(tokens[5], "12=10:30:00 2.1");
}

TEST(SystecOpcTest, ProgramMessagesWhenTheyChange) {
  auto assembly = MakeManaged<CTokenAssemblySystecOpc>();
  Tokens(*assembly, Autoclave{}.Bytes());
  struct Case {
    const char* first;
    const char* second;
    const char* line;  // null: none
  };
  const Case cases[] = {
      {"Heating", "121 C", "12=10:30:00 Heating 121 C"},
      {"Heating", "121 C", nullptr},
      {"00:12:30", "Drying", nullptr},
      {"Holding", "", nullptr},
      {"Holding", "3 min", "12=10:30:00 Holding 3 min"},
      {"Heating", "121 C", "12=10:30:00 Heating 121 C"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> tokens =
        Tokens(*assembly, Autoclave{.message1 = rr::Text(c.first), .message2 = rr::Text(c.second)}.Bytes());
    ASSERT_FALSE(tokens.empty());
    EXPECT_EQ(tokens.size(), c.line != nullptr ? 2u : 1u) << c.first << " " << c.second;
    if (c.line != nullptr && tokens.size() == 2) EXPECT_EQ(tokens[1], c.line);
  }
}

TEST(SystecOpcTest, TheResultRestsOnWhatTheCycleCollected) {
  struct Case {
    const char* name;
    std::vector<Autoclave> responses;  // after the first, before the end
    Autoclave end;
    const char* result;
  };
  const Case cases[] = {
      {"no error", {}, Autoclave{.on_cycle = rr::Bool(false)}, "6=true 7=OK"},
      {"sterile once", {Autoclave{.sterile = rr::Bool(true)}}, Autoclave{.on_cycle = rr::Bool(false)},
       "6=true 7=OK, Sterile"},
      {"sterile in the last response", {}, Autoclave{.on_cycle = rr::Bool(false), .sterile = rr::Bool(true)},
       "6=true 7=OK, Sterile"},
      {"an error once, with the last alarm",
       {Autoclave{.alarm = rr::Text("E12 door"), .on_error = rr::Bool(true)}, Autoclave{.alarm = rr::Text("")}},
       Autoclave{.on_cycle = rr::Bool(false)}, "6=false 7=NOK, E12 door"},
      {"an error without an alarm text", {Autoclave{.on_error = rr::Bool(true)}},
       Autoclave{.on_cycle = rr::Bool(false)}, "6=false 7=NOK"},
      {"error code 0 is no error", {Autoclave{.on_error = rr::UInt(0)}}, Autoclave{.on_cycle = rr::Bool(false)},
       "6=true 7=OK"},
      {"error code 17 is an error", {Autoclave{.alarm = rr::Text("E17"), .on_error = rr::UInt(17)}},
       Autoclave{.on_cycle = rr::Bool(false)}, "6=false 7=NOK, E17"},
      {"a Bad flag goes on with the cycle", {Autoclave{.on_cycle = rr::Bad()}}, Autoclave{.on_cycle = rr::Bool(false)},
       "6=true 7=OK"},
  };
  for (const Case& c : cases) {
    auto assembly = MakeManaged<CTokenAssemblySystecOpc>();
    Tokens(*assembly, Autoclave{}.Bytes());
    for (const Autoclave& response : c.responses) Tokens(*assembly, response.Bytes());
    EXPECT_EQ(Tokens(*assembly, c.end.Bytes()), (std::vector<std::string>{c.result, "0=false"})) << c.name;
  }
}

std::string EndResponse(bool sterile) {
  std::vector<rr::Result> results(kVariableCount, rr::Empty());
  results[kStatusOnCycle] = rr::Bool(false);
  results[kStatusSterile] = rr::Bool(sterile);
  return rr::ReadResponseBytes(results);
}

std::string Records(const char* name, const std::string& bytes, bool every_split = true) {
  return rr::ExpectGoldenSequence({MakeParser, kFolder, name, bytes,
                                   kelo::parsers::regex::testing::SensorsPreparer(kSensors), 1, every_split});
}

// A start in few bytes, for the cuts at every byte.
Autoclave ShortStart() { return Autoclave{.stage = rr::Text("H"), .machine = rr::Text("")}; }

TEST(SystecOpcTest, ASterileCycleHoweverCut) {
  const std::string record = Records("systec_sterile", ShortStart().Bytes() + EndResponse(true));
  EXPECT_NE(record.find("property 10 vt 8 = OK, Sterile\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(record.find("property 12 vt 19 = 815\n"), std::string::npos);
  EXPECT_NE(record.find("property 3 vt 8 = 12145.000000000\n"), std::string::npos);
}

TEST(SystecOpcTest, ANokCycleHoweverCut) {
  Autoclave start = ShortStart();
  start.alarm = rr::Text("E12");
  start.on_error = rr::Bool(true);
  const std::string record = Records("systec_nok", start.Bytes() + EndResponse(false));
  EXPECT_NE(record.find("property 10 vt 8 = NOK, E12\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 2\n"), std::string::npos);
}

TEST(SystecOpcTest, AnOkCycleWithMessagesGivesItsGoldenRecord) {
  std::string bytes = Autoclave{.on_cycle = rr::Bool(false)}.Bytes();
  bytes += Autoclave{}.Bytes();
  bytes += Autoclave{.date_time = rr::Text("15.01.2026 | 10:40:00"), .stage = rr::Text("Sterilisation"),
                     .message1 = rr::Text("Holding"), .message2 = rr::Text("3 min"),
                     .chamber_temp = rr::Float(134.21f)}
               .Bytes();
  bytes += Autoclave{.alarm = rr::Text("W3 water low"), .on_cycle = rr::Bad()}.Bytes();
  bytes += Autoclave{.date_time = rr::Text("15.01.2026 | 10:50:00"), .stage = rr::Text("Drying"),
                     .chamber_temp = rr::Float(80.0f)}
               .Bytes();
  bytes += Autoclave{.on_cycle = rr::Bool(false), .date_time = rr::Text("15.01.2026 | 10:51:00")}.Bytes();
  const std::string record = Records("systec_ok", bytes, false);
  using kelo::parsers::testing::DumpedText;
  EXPECT_NE(record.find("property 10 vt 8 = OK\n"), std::string::npos);
  EXPECT_NE(record.find(DumpedText("10:30:00 VX-95\n10:30:00 2.1\n10:40:00 Holding 3 min\n")), std::string::npos);
  EXPECT_NE(record.find("stream \"Sensor01\" 12 bytes"), std::string::npos);
  EXPECT_NE(record.find("property 4 vt 7 = 1/15/2026 10:30:00 AM\n"), std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::systec
