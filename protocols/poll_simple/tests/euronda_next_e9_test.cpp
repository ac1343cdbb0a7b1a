#include "protocols/poll_simple/protocol_state_poll_euronda_next_e9.h"

#include "protocols/poll_simple/tests/poll_test_support.h"

namespace kelo::poll_simple {

namespace {

using namespace poll_test;

Bytes Framed(const Bytes& characters) { return "\x02" + characters + "\x03"; }

const Bytes kSetup = Framed("010019010000FFFF\t0000\t\t0000000070D2");
const Bytes kStatus = Framed("0100021C86DC");
const Bytes kSensors = Framed("01000AC1000C000034F8");

struct NextE9 : Driver {
  static constexpr ULONGLONG kStart = 100000;
  NextE9() : Driver(CreateState<CProtocolStatePollEurondaNextE9>, kStart) {}
  // The record of an answer received now.
  Bytes Passed(const Bytes& frame) { return LongRecord(0, Now(), frame); }
};

TEST(EurondaNextE9, SetupThenStatusAndSensorsInTurn) {
  NextE9 d;
  const Bytes setupAnswer = "\x01" "0100020000" "\x03";
  const Bytes status = "\x01" "01000A1C00000000001234" "\x03";
  const Bytes sensors = "\x01" "0100041234ABCD" "\x03";
  RunDialogue(d, {{0, "", kSetup, "", "the set-up at once"}});
  d.Advance(50);
  EXPECT_EQ(d.Feed(setupAnswer).result, d.Passed(setupAnswer));
  RunDialogue(d, {
                     {50, "", "", "", "100 ms after the set-up request, not before"},
                     {1, "", kStatus, ""},
                     {20, status.substr(0, 9), "", "", "half a frame"},
                 });
  d.Advance(20);
  EXPECT_EQ(d.Feed(status.substr(9)).result, d.Passed(status)) << "one record of both reads";
  RunDialogue(d, {{60, "", "", ""}, {1, "", kSensors, "", "100 ms after the status request"}});
  d.Advance(30);
  EXPECT_EQ(d.Feed(sensors).result, d.Passed(sensors));
  RunDialogue(d, {{970, "", "", "", "the next round 1000 ms after the sensors request"}, {1, "", kStatus, ""}});
}

TEST(EurondaNextE9, RecordOfATwentyByteAnswer) {
  NextE9 d;
  d.Feed("");
  const Bytes answer = "\x01" "012345678901234567" "\x03";
  ASSERT_EQ(answer.size(), 20u);
  d.Advance(10);
  Bytes record = d.Feed(answer).result;
  ASSERT_EQ(record.size(), 34u);
  EXPECT_EQ(record.substr(0, 6), B({0xED, 0xFE, 0x22, 0x00, 0x00, 0x01}));
  EXPECT_EQ(record.substr(6, 8), Little(NextE9::kStart + 10, 8));
  EXPECT_EQ(record.substr(14), answer);
}

// Invalid or missing answers: nothing reaches the parser and the same
// request goes again 1000 ms after it was sent.
TEST(EurondaNextE9, BadAnswersRepeatTheRequest) {
  struct Case {
    const char* name;
    Bytes answer;
  } cases[] = {
      {"refused", "\x15"},
      {"refused after a good end", "\x01" "0100" "\x03\x15"},
      {"end before start", "\x03\x01" "0100" "\x03"},
      {"two starts", "\x01" "01\x01" "00" "\x03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextE9 d;
    RunDialogue(d, {{0, "", kSetup, ""}, {10, c.answer, "", ""}, {990, "", "", ""}, {1, "", kSetup, ""}});
    EXPECT_TRUE(d.State().GetInput().IsEmpty());
  }
  NextE9 d;
  RunDialogue(d, {
                     {0, "", kSetup, ""},
                     {10, "\x01" "0100", "", "", "no end"},
                     {4990, "", "", "", "5000 ms after the request, not more"},
                     {1, "", kSetup, "", "the same request, its pacing long over"},
                 });
}

TEST(EurondaNextE9, WhatSurroundsTheFrame) {
  NextE9 d;
  d.Feed("");
  d.Advance(10);
  // Bytes before the start stay with the frame; bytes behind its end are
  // not part of it.
  EXPECT_EQ(d.Feed(Bytes("zz\x01" "0100" "\x03" "tail")).result, d.Passed("zz\x01" "0100" "\x03"));
}

TEST(EurondaNextE9, NoiseStaysBounded) {
  NextE9 d;
  d.Feed("");
  for (int i = 0; i < 40; ++i) {
    d.Advance(10);
    EXPECT_EQ(d.Feed(Bytes(1000, 'x')).result, "");
    EXPECT_LE(d.State().GetInput().GetLength(), d.State().GetMaxInput());
  }
}

}  // namespace

}  // namespace kelo::poll_simple
