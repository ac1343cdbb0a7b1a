#include <random>

#include "protocols/mike3/protocol_mike3.h"
#include "protocols/mike3/tests/mike3_test_support.h"
#include "protocols/testing/component_checks.h"

namespace kelo::mike3 {

using kelo::protocols::CLSID_ComProtocolMike3;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using namespace mike3_test;
using kelo::protocol_testing::RunDialogue;
using kelo::protocol_testing::StateDriver;
using kelo::protocol_testing::Step;
using State = CProtocolStateMike3;

const Bytes kAskOperatingData{0x10, 0x0F}, kAskOperatingState{0x10, 0x08}, kAskErrors{0x10, 0x07},
    kAskStatistics{0x10, 0x09}, kAskGroup1{0x10, 0x05, 0x01}, kAskGroup2{0x10, 0x05, 0x02},
    kAskGroup7{0x10, 0x05, 0x07};

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Operating data of a long-answer firmware, then the first operating-state
// request, on a driver started at `start`.
std::vector<Step> Opening(const Bytes& operating_data, ULONGLONG start = StateDriver::kDefaultStartTick) {
  return {
      {0, {}, kAskOperatingData, {}},
      {0, Answer(operating_data), kAck, Record(2, UptimeAt(0, start), {{operating_data, {1, 3}, 2}})},
      {0, {}, kAskOperatingState, {}},
  };
}

TEST(Mike3Dialogue, ProgrammeRunsThenEnds) {
  StateDriver driver(new State);
  Bytes op = OperatingData("V221");
  // The operating-data record, byte for byte: the up-time of the answer in
  // hundredths of a second, low byte first, then fields at data offsets 1
  // and 3 low byte first.
  Bytes expected(47, 0);
  const ULONGLONG hundredths = (StateDriver::kDefaultStartTick) / 10;
  for (size_t i = 0; i < 8; ++i) expected[5 + i] = static_cast<BYTE>(hundredths >> (8 * i));
  expected[13] = 2;
  Bytes literal{0x20, 0x22, 0x21, 0x24, 0x23, 0x25, 0x26, 'V', '2', '2', '1', 0x2B, 0x2C, 0x2D, 0x2E};
  std::copy(literal.begin(), literal.end(), expected.begin() + 14);
  ASSERT_EQ(Record(2, UptimeAt(0), {{op, {1, 3}, 2}}), expected);

  Bytes running = OperatingState(7), idle = OperatingState(0);
  Bytes g1 = Counting(9, 0x61), g2 = Counting(9, 0x71), g7 = Counting(9, 0x81);
  Bytes errors = Counting(31, 0x90), statistics = Counting(33, 0xB0);
  std::vector<Step> steps = Opening(op);
  std::vector<Step> rest = {
      {0, Answer(running), kAck, Record(3, UptimeAt(0), {{running, {11, 13}, 2}})},
      // The round of input/output groups waits out the poll pause, across the tick wrap.
      {2999, {}, {}, {}},
      {1, {}, kAskGroup1, {}},
      {0, Answer(g1), kAck, {}},
      {0, {}, kAskGroup2, {}},
      {0, Answer(g2), kAck, {}},
      {0, {}, kAskGroup7, {}},
      {0, Answer(g7), kAck, Record(1, UptimeAt(3000), {{g1, {1, 3}, 2}, {g2, {1, 3}, 2}, {g7, {1, 3}, 2}})},
      {0, {}, kAskOperatingState, {}},
      // The programme has ended: error states and statistics close the cycle.
      {0, Answer(idle), kAck, Record(3, UptimeAt(3000), {{idle, {11, 13}, 2}})},
      {0, {}, kAskErrors, {}},
      {0, Answer(errors), kAck,
       Record(0, UptimeAt(3000), {{errors, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29}, 2}})},
      {0, {}, kAskStatistics, {}},
      {0, Answer(statistics), kAck, Record(4, UptimeAt(3000), {{statistics, {1, 5, 9, 13, 17, 21, 25, 29}, 4}})},
      {0, {}, kAskOperatingState, {}},
      // Idle again: the poll every 3 s, no second statistics read.
      {0, Answer(idle), kAck, Record(3, UptimeAt(3000), {{idle, {11, 13}, 2}})},
      {2999, {}, {}, {}},
      {1, {}, kAskOperatingState, {}},
  };
  steps.insert(steps.end(), rest.begin(), rest.end());
  RunDialogue(driver, steps);
}

TEST(Mike3Dialogue, ShortOperatingStateOfOldFirmware) {
  // Characters 2 and 3 not above "20": an 11-byte operating state, acknowledged without a record.
  for (const char* firmware : {"V200", "V120", "V119"}) {
    SCOPED_TRACE(firmware);
    StateDriver driver(new State);
    std::vector<Step> steps = Opening(OperatingData(firmware));
    steps.push_back({0, Answer(Counting(11, 0x07)), kAck, {}});
    steps.push_back({2999, {}, {}, {}});
    steps.push_back({1, {}, kAskOperatingState, {}});
    RunDialogue(driver, steps);
  }
  for (const char* firmware : {"V221", "VX30", "V2A0"}) {
    SCOPED_TRACE(firmware);
    StateDriver driver(new State);
    RunDialogue(driver, Opening(OperatingData(firmware)));
    // The 11 bytes of a short answer are not yet a long one.
    EXPECT_TRUE(driver.Feed(Answer(Counting(11, 0x07))).sent.empty());
  }
}

TEST(Mike3Answers, EdgeCasesOfOneAnswer) {
  Bytes op = OperatingData("V221");
  op[3] = 0x10;  // a stuffed data byte inside a swapped field
  op[4] = 0x10;
  Bytes good = Answer(op);
  Bytes wrong_sum = good;
  wrong_sum.back() ^= 1;
  Bytes record = Record(2, UptimeAt(0), {{op, {1, 3}, 2}});
  struct Case {
    const char* name;
    std::vector<Bytes> reads;  // one Process call each
    Bytes sent_last, result_last;
  } cases[] = {
      {"stuffed bytes stored once", {good}, kAck, record},
      {"split inside the stuffing", {Bytes(good.begin(), good.begin() + 7), Bytes(good.begin() + 7, good.end())}, kAck,
       record},
      {"split before the check byte", {Bytes(good.begin(), good.end() - 1), Bytes(good.end() - 1, good.end())}, kAck,
       record},
      {"wrong check byte: acknowledged, no record", {wrong_sum}, kAck, {}},
      {"bad header: acknowledged, no record", {Join({{0x11, 0x06, 0x01}, Bytes(20, 0)})}, kAck, {}},
      {"second header byte 01 missing", {Join({{0x10, 0x06, 0x00}, Bytes(20, 0)})}, kAck, {}},
      {"a lone DLE inside the data", {Join({kAck, {0x01, 0x10, 0x02}, Bytes(20, 0)})}, kAck, {}},
      {"negative answer: nothing", {{0x10, 0x15, 0x01}}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StateDriver driver(new State);
    ASSERT_EQ(driver.Feed({}).sent, kAskOperatingData);
    for (size_t i = 0; i + 1 < c.reads.size(); ++i) {
      auto a = driver.Feed(c.reads[i]);
      EXPECT_TRUE(a.sent.empty() && a.result.empty());
    }
    auto a = driver.Feed(c.reads.back());
    EXPECT_EQ(a.sent, c.sent_last);
    EXPECT_EQ(a.result, c.result_last);
  }
}

TEST(Mike3Answers, RejectedAnswersAreAskedAgainThenSkipped) {
  StateDriver driver(new State);
  Bytes op = OperatingData("V221");
  Bytes bad = Answer(op);
  bad.back() ^= 0xFF;
  RunDialogue(driver, {
                          {0, {}, kAskOperatingData, {}},
                          {0, bad, kAck, {}},
                          {0, {}, kAskOperatingData, {}},
                          // A negative answer repeats the request at once, without counting.
                          {0, {0x10, 0x15, 0x01}, {}, {}},
                          {0, {}, kAskOperatingData, {}},
                          {0, bad, kAck, {}},
                          {0, {}, kAskOperatingData, {}},
                          {0, bad, kAck, {}},
                          // Three rejected answers: the sequence moves on without a record.
                          {0, {}, kAskOperatingState, {}},
                      });
  // A good answer after a rejected one is recorded.
  StateDriver second(new State);
  RunDialogue(second, {
                          {0, {}, kAskOperatingData, {}},
                          {0, bad, kAck, {}},
                          {0, {}, kAskOperatingData, {}},
                          {0, Answer(op), kAck, Record(2, UptimeAt(0), {{op, {1, 3}, 2}})},
                          {0, {}, kAskOperatingState, {}},
                      });
}

TEST(Mike3Timing, AnswerTimeOutsWithAFrozenClock) {
  StateDriver driver(new State);
  Bytes op = OperatingData("V221");
  Bytes running = OperatingState(7);
  RunDialogue(driver, {
                          // Before the first exchange: 2000 ms, then operating data again.
                          {0, {}, kAskOperatingData, {}},
                          {2000, {}, {}, {}},
                          {1, {}, kAskOperatingData, {}},
                          {0, Answer(op), kAck, Record(2, UptimeAt(2001), {{op, {1, 3}, 2}})},
                          {0, {}, kAskOperatingState, {}},
                          // Afterwards 10000 ms.
                          {2001, {}, {}, {}},
                          {7999, {}, {}, {}},
                          {1, {}, kAskOperatingData, {}},
                      });
  StateDriver halves(new State);
  std::vector<Step> steps = Opening(op);
  Bytes a = Answer(running);
  std::vector<Step> rest = {
      // Half an answer, then silence: the partial bytes are dropped with the restart.
      {0, Bytes(a.begin(), a.begin() + 10), {}, {}},
      {10000, {}, {}, {}},
      // The restart is back to 2000 ms.
      {1, {}, kAskOperatingData, {}},
      {2000, {}, {}, {}},
      {1, {}, kAskOperatingData, {}},
      // The late rest of the old answer has no header: acknowledged, no record, asked again.
      {0, Bytes(a.begin() + 10, a.end()), kAck, {}},
      {0, {}, kAskOperatingData, {}},
  };
  steps.insert(steps.end(), rest.begin(), rest.end());
  RunDialogue(halves, steps);
}

TEST(Mike3Timing, PollPauseAcrossTheTickWrap) {
  // Start 1 s before the 32-bit wrap: the pause ends 2 s after it.
  constexpr ULONGLONG kStart = 0xFFFFFFFFull - 1000;
  StateDriver driver(new State, kStart);
  Bytes idle = OperatingState(0);
  std::vector<Step> steps = Opening(OperatingData("V221"), kStart);
  for (int round = 0; round < 3; ++round) {
    steps.push_back({0, Answer(idle), kAck, Record(3, UptimeAt(3000 * round, kStart), {{idle, {11, 13}, 2}})});
    for (int i = 0; i < 29; ++i) steps.push_back({100, {}, {}, {}});
    steps.push_back({99, {}, {}, {}});
    steps.push_back({1, {}, kAskOperatingState, {}});
  }
  RunDialogue(driver, steps);
}

TEST(Mike3Timing, ControllerSilentInsideTheInOutRound) {
  StateDriver driver(new State);
  Bytes running = OperatingState(7);
  Bytes g1 = Counting(9, 0x61), g2 = Counting(9, 0x71), g7 = Counting(9, 0x81);
  Bytes bad_g1 = Answer(g1);
  bad_g1.back() ^= 1;
  std::vector<Step> steps = Opening(OperatingData("V221"));
  std::vector<Step> rest = {
      {0, Answer(running), kAck, Record(3, UptimeAt(0), {{running, {11, 13}, 2}})},
      {3000, {}, kAskGroup1, {}},
      {0, Answer(g1), kAck, {}},
      {0, {}, kAskGroup2, {}},
      {0, Answer(g2), kAck, {}},
      {0, {}, kAskGroup7, {}},
      // Group 7 never comes: no record of the two groups read, the dialogue starts over.
      {10001, {}, kAskOperatingData, {}},
      {0, Answer(OperatingData("V221")), kAck, Record(2, UptimeAt(13001), {{OperatingData("V221"), {1, 3}, 2}})},
      {0, {}, kAskOperatingState, {}},
      {0, Answer(running), kAck, Record(3, UptimeAt(13001), {{running, {11, 13}, 2}})},
      // Group 1 fails three times in the next round: its place in the record stays zero,
      // it never carries the previous round's values.
      {3000, {}, kAskGroup1, {}},
      {0, bad_g1, kAck, {}},
      {0, {}, kAskGroup1, {}},
      {0, bad_g1, kAck, {}},
      {0, {}, kAskGroup1, {}},
      {0, bad_g1, kAck, {}},
      {0, {}, kAskGroup2, {}},
      {0, Answer(g2), kAck, {}},
      {0, {}, kAskGroup7, {}},
      {0, Answer(g7), kAck, Record(1, UptimeAt(16001), {{Bytes(9, 0), {}, 2}, {g2, {1, 3}, 2}, {g7, {1, 3}, 2}})},
  };
  steps.insert(steps.end(), rest.begin(), rest.end());
  RunDialogue(driver, steps);
}

TEST(Mike3Noise, NoCrashBoundedBufferAndRecovery) {
  std::mt19937 random(3);
  CManagedObjectPtr<State> state = MakeManaged<State>();
  StateDriver driver(state);
  ULONGLONG elapsed = 0;
  for (int call = 0; call < 4000; ++call) {
    Bytes noise(random() % 200);
    for (BYTE& b : noise) b = static_cast<BYTE>(random() % 4 == 0 ? 0x10 : random());
    if (call % 5 == 0) noise = Join({noise, Answer(Counting(random() % 40, static_cast<BYTE>(random())))});
    auto a = driver.Feed(noise);
    if (!a.result.empty()) {
      EXPECT_EQ(a.result.size(), 47u);
      EXPECT_LE(a.result[13], 4);
    }
    EXPECT_LE(a.sent.size(), 4u);
    EXPECT_LE(state->GetReceiveLength(), State::kMaxReceive);
    const ULONGLONG pause = random() % 700;
    driver.Advance(pause);
    elapsed += pause;
  }
  // A flood while a pause lasts stays bounded.
  for (int i = 0; i < 4; ++i) {
    driver.Feed(Bytes(3000, 0x10));
    EXPECT_LE(state->GetReceiveLength(), State::kMaxReceive);
  }
  // Silence, then a well-behaved controller is understood again.
  driver.Advance(10001);
  EXPECT_EQ(driver.Feed({}).sent, kAskOperatingData);
  Bytes op = OperatingData("V221");
  EXPECT_EQ(driver.Feed(Answer(op)).result, Record(2, UptimeAt(elapsed + 10001), {{op, {1, 3}, 2}}));
}

TEST(Mike3Component, ThroughTheRegistry) {
  kelo::sys::ManualClock clock(100000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  kelo::protocol_testing::CheckProtocolClass({
      .clsid = CLSID_ComProtocolMike3,
      .prog_id = u"Quorvane.Kelo.Protocol.Mike3",
      .versioned_prog_id = u"Quorvane.Kelo.Protocol.Mike3.1",
      .own_iid = IProtocolMike3::kIid,
      .first_request = kAskOperatingData,
  });
}

}  // namespace

}  // namespace kelo::mike3
