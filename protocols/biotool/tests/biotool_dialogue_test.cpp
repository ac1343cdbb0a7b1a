/*
 * Checks the answer parser on its own and then the whole dialogue under a clock that moves only
 * when a test says so. A dialogue is written as a table of steps, each with the milliseconds to
 * advance, the bytes from the device, and the command and record expected back; an empty field
 * means that nothing may appear there. RunDialogue plays the steps in order against one state, so
 * each step depends on those before it, and a call without bytes is what lets a due command go
 * out.
 */
#include <gtest/gtest.h>

#include "protocols/biotool/protocol_biotool.h"
#include "protocols/biotool/tests/biotool_test_support.h"
#include "protocols/testing/component_checks.h"

using kelo::biotool::CProtocolStateBiotool;
using kelo::biotool::IProtocolBiotool;

namespace {

using namespace biotool_test;
using kelo::protocol_testing::RunDialogue;
using kelo::protocol_testing::StateDriver;
using kelo::protocol_testing::Step;
using State = CProtocolStateBiotool;
using kelo::biotool::AnswerStatus;
using kelo::biotool::CheckAnswer;
using kelo::protocols::CLSID_ComProtocolBiotool;
using kelo::corelib::MakeManaged;

// The 32-bit tick reaches its highest value 500 ms after this start, so every pause and time-out
// in these tests runs across the wrap.
constexpr ULONGLONG kStart = 0xFFFFFFFFull - 500;

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The count must not exceed the size, as the iterator is moved without a check.
Bytes Prefix(const Bytes& bytes, size_t count) { return Bytes(bytes.begin(), bytes.begin() + count); }

// The length field counts the whole frame, and the last byte is the low byte of the sum before it:
// for identify A5 + F0 + 00 + 06 + 49 is 1E4 in hex, which leaves E4.
TEST(BiotoolFrame, CommandsCarryTheirSum) {
  EXPECT_EQ(kIdentify, (Bytes{0xA5, 0xF0, 0x00, 0x06, 0x49, 0xE4}));
  EXPECT_EQ(kRead, (Bytes{0xA5, 0xF0, 0x00, 0x06, 0x52, 0xED}));
  EXPECT_EQ(kProtocol, (Bytes{0xA5, 0xF0, 0x00, 0x06, 0x50, 0xEB}));
}

// The limits follow from the 16-bit length of a record, which adds 14 bytes to the frame: 0xFFF1 +
// 14 is 0xFFFF and just fits, while 0xFFF2 would overflow. The lower limit is 5, four head bytes
// and the check byte. A length is reported as soon as the field is complete and within these
// limits, even if the frame is unfinished or its sum is wrong.
TEST(BiotoolFrame, AnswerCheck) {
  Bytes good = Frame({1, 2, 3});
  Bytes bad_sum = good;
  // Only the check byte changes, so the length still holds and nothing but the sum can fail.
  bad_sum.back() ^= 1;
  struct Case {
    const char* name;
    Bytes bytes;
    AnswerStatus status;
    ULONG length;
  } cases[] = {
      {"empty", {}, AnswerStatus::kIncomplete, 0},
      {"first mark", {0xA5}, AnswerStatus::kIncomplete, 0},
      {"marks and half a length", {0xA5, 0xF0, 0x00}, AnswerStatus::kIncomplete, 0},
      {"noise first", {0x00, 0xA5, 0xF0}, AnswerStatus::kWrong, 0},
      {"wrong second mark", {0xA5, 0xF1, 0x00, 0x08}, AnswerStatus::kWrong, 0},
      {"length below head and check byte", {0xA5, 0xF0, 0x00, 0x04}, AnswerStatus::kWrong, 0},
      {"length beyond a record", {0xA5, 0xF0, 0xFF, 0xF2}, AnswerStatus::kWrong, 0},
      {"longest length a record holds", {0xA5, 0xF0, 0xFF, 0xF1}, AnswerStatus::kIncomplete, 0xFFF1},
      {"frame without its check byte", Bytes(good.begin(), good.end() - 1), AnswerStatus::kIncomplete, 8},
      {"frame", good, AnswerStatus::kValid, 8},
      {"frame without payload", Frame({}), AnswerStatus::kValid, 5},
      {"frame and surplus", Join({good, {0x00, 0x13}}), AnswerStatus::kValid, 8},
      {"bad check byte", bad_sum, AnswerStatus::kWrong, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto check = CheckAnswer(c.bytes);
    EXPECT_EQ(check.status, c.status);
    EXPECT_EQ(check.length, c.length);
  }
}

// The record after the 800 ms pause must carry tick 4294967595, which is 299 past the 32-bit wrap;
// an up-time that missed the wrap would fall back to 299 ms.
TEST(BiotoolDialogue, IdentifyReadProtocolAndReadsWhileActive) {
  auto state = MakeManaged<State>();
  StateDriver driver(state.Get(), kStart);
  ULONGLONG t = kStart;
  RunDialogue(driver, {
                          {0, {}, kIdentify, {}},
                          {0, Identify(1), {}, Record(State::KindIdentify, t, Identify(1))},
                          {0, {}, kRead, {}},
                          {0, Read(1), {}, Record(State::KindRead, t, Read(1))},
                          {0, {}, kProtocol, {}},
                          {0, kProtocolAnswer, {}, Record(State::KindProtocol, t, kProtocolAnswer)},
                          {0, {}, kRead, {}},
                          {0, Read(1), {}, Record(State::KindRead, t, Read(1))},
                          // The 800 ms pause straddles the 32-bit tick wrap.
                          {799, {}, {}, {}},
                          {1, {}, kRead, {}},
                          {0, Read(0), {}, Record(State::KindRead, t + 800, Read(0))},
                          {999, {}, {}, {}},
                          {1, {}, kIdentify, {}},
                      });
}

// A pause ends exactly on its last millisecond, so 999 ms are silent and the next one sends. The
// silence time-out is strict instead: nothing happens at 10000 ms, and identify follows at 10001.
TEST(BiotoolDialogue, IdleDeviceIsAskedOnceASecond) {
  auto state = MakeManaged<State>();
  StateDriver driver(state.Get(), kStart);
  RunDialogue(driver, {
                          {0, {}, kIdentify, {}},
                          {0, Identify(0), {}, {}},
                          {999, {}, {}, {}},
                          {1, {}, kIdentify, {}},
                          // An answer of 19 bytes or fewer carries no activity flag: it is dropped
                          // and the device is asked again only after the silence time-out.
                          {0, Answer(19, 19, 1), {}, {}},
                          {10000, {}, {}, {}},
                          {1, {}, kIdentify, {}},
                      });
}

// The steps that reach each waiting point take no time, so the last real step is always at kStart.
// The 9 of 30 bytes that arrive at 4000 ms must not restart the count: 4000 + 6000 is still within
// the time-out, and one more millisecond ends it. The identify answer that follows is recorded
// only if those 9 bytes are gone.
TEST(BiotoolDialogue, SilenceRestartsWithIdentifyFromEveryWaitingStep) {
  struct Case {
    const char* name;
    std::vector<Step> reach;  // the steps that bring the dialogue to its waiting point
  } cases[] = {
      {"identify", {{0, {}, kIdentify, {}}}},
      {"first read",
       {{0, {}, kIdentify, {}}, {0, Identify(1), {}, Record(0, kStart, Identify(1))}, {0, {}, kRead, {}}}},
      {"protocol",
       {{0, {}, kIdentify, {}},
        {0, Identify(1), {}, Record(0, kStart, Identify(1))},
        {0, {}, kRead, {}},
        {0, Read(1), {}, Record(2, kStart, Read(1))},
        {0, {}, kProtocol, {}}}},
      {"short read answer",
       {{0, {}, kIdentify, {}},
        {0, Identify(1), {}, Record(0, kStart, Identify(1))},
        {0, {}, kRead, {}},
        {0, Read(1), {}, Record(2, kStart, Read(1))},
        {0, {}, kProtocol, {}},
        {0, kProtocolAnswer, {}, Record(1, kStart, kProtocolAnswer)},
        {0, {}, kRead, {}},
        // Passed on, but without the activity flag nothing follows it.
        {0, Answer(21, 30, 0), {}, Record(2, kStart, Answer(21, 30, 0))}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh state and driver for each case put the clock back to kStart.
    auto state = MakeManaged<State>();
    StateDriver driver(state.Get(), kStart);
    RunDialogue(driver, c.reach);
    RunDialogue(driver, {
                            // Half an answer waits, and goes with the restart.
                            {4000, Prefix(Read(1), 9), {}, {}},
                            {6000, {}, {}, {}},
                            {1, {}, kIdentify, {}},
                            {0, Identify(1), {}, Record(0, kStart + 10001, Identify(1))},
                        });
  }
}

// One wrong byte at the front condemns the whole buffer, so the good identify frame behind 0x13 is
// dropped too and asked for again. The read is first sent at kStart; had the retry at 3000 ms
// restarted the count, identify would come at 13001 ms and not at 10001.
TEST(BiotoolDialogue, WrongAnswersAreAskedAgainAndNeverRecorded) {
  Bytes bad_sum = Read(1);
  bad_sum.back() ^= 0x55;
  auto state = MakeManaged<State>();
  StateDriver driver(state.Get(), kStart);
  RunDialogue(driver, {
                          {0, {}, kIdentify, {}},
                          {0, {0x00}, kIdentify, {}},
                          {0, Join({{0x13}, Identify(1)}), kIdentify, {}},
                          {0, Identify(1), {}, Record(0, kStart, Identify(1))},
                          {0, {}, kRead, {}},
                          {3000, bad_sum, kRead, {}},
                          {0, {0xA5, 0xF0, 0x00, 0x02}, kRead, {}},
                          {0, {0xA5, 0xF0, 0xFF, 0xFF}, kRead, {}},
                          // Retries do not hold the dialogue up: the silence time-out
                          // still counts from the read that was first asked.
                          {7000, {}, {}, {}},
                          {1, {}, kIdentify, {}},
                      });
}

TEST(BiotoolDialogue, AnswerSplitAnywhereIsTakenOnceWhole) {
  const Bytes answer = Read(1);
  // Covers the splits from 1 to 29 of the 30-byte answer, through the marks, the length, the
  // payload and just before the check byte. The first part must cause neither a record nor a
  // retry, and the record bears the time of the part that completed the frame.
  for (size_t split = 1; split < answer.size(); ++split) {
    SCOPED_TRACE(split);
    auto state = MakeManaged<State>();
    StateDriver driver(state.Get(), kStart);
    RunDialogue(driver, {
                            {0, {}, kIdentify, {}},
                            {0, Identify(1), {}, Record(0, kStart, Identify(1))},
                            {0, {}, kRead, {}},
                            {0, Prefix(answer, split), {}, {}},
                            {50, Bytes(answer.begin() + split, answer.end()), {}, Record(2, kStart + 50, answer)},
                        });
  }
}

// The three pause bytes look like the start of a frame. If they stayed, the next answer would be
// read as A5 F0 00 A5, a frame of 165 bytes, and Read(0) would wait as incomplete instead of being
// recorded.
TEST(BiotoolDialogue, SurplusAndPauseBytesStayOutOfRecords) {
  auto state = MakeManaged<State>();
  StateDriver driver(state.Get(), kStart);
  RunDialogue(driver, {
                          {0, {}, kIdentify, {}},
                          // The record holds the frame; the bytes behind it are dropped.
                          {0, Join({Identify(1), {0xA5, 0xF0}}), {}, Record(0, kStart, Identify(1))},
                          {0, {}, kRead, {}},
                          {0, Read(1), {}, Record(2, kStart, Read(1))},
                          {0, {}, kProtocol, {}},
                          {0, kProtocolAnswer, {}, Record(1, kStart, kProtocolAnswer)},
                          {0, {}, kRead, {}},
                          {0, Read(1), {}, Record(2, kStart, Read(1))},
                          // What comes in during the pause is gone before the next read.
                          {400, {0xA5, 0xF0, 0x00}, {}, {}},
                          {400, {}, kRead, {}},
                          {0, Read(0), {}, Record(2, kStart + 800, Read(0))},
                      });
  // Taking an answer empties the buffer, even though no command has been sent since.
  EXPECT_EQ(state->GetReceiveLength(), 0u);
}

// The idle answer opens a pause of 1000 ms, and the clock then stands still, so no command clears
// the buffer while the noise comes in.
TEST(BiotoolDialogue, NoiseDuringAPauseKeepsTheBufferBounded) {
  auto state = MakeManaged<State>();
  StateDriver driver(state.Get(), kStart);
  driver.Feed({});
  driver.Feed(Identify(0));
  Bytes noise(4096, 0x5A);
  // The 40 rounds bring 163840 bytes against a limit of 69632, which is reached after 17 rounds;
  // from then on each round pushes 4096 old bytes out at the front.
  for (int i = 0; i < 40; ++i) {
    auto answer = driver.Feed(noise);
    EXPECT_TRUE(answer.sent.empty());
    EXPECT_TRUE(answer.result.empty());
    EXPECT_LE(state->GetReceiveLength(), State::kMaxReceive);
  }
  // The pause is over at exactly 1000 ms, and sending identify clears the noise before it could be
  // checked as an answer.
  driver.Advance(1000);
  EXPECT_EQ(driver.Feed({}).sent, kIdentify);
  EXPECT_EQ(state->GetReceiveLength(), 0u);
}

TEST(BiotoolComponent, ClassThroughTheRegistry) {
  // A new state has a last-step tick of 0, so at tick 100000 its silence time-out has long passed.
  // That merely sets StateStart again, and the first request is still identify.
  kelo::sys::ManualClock clock(100000, 0);
  kelo::sys::ScopedClockOverride override(clock);
  kelo::protocol_testing::CheckProtocolClass({
      .clsid = CLSID_ComProtocolBiotool,
      .prog_id = u"Quorvane.Kelo.Protocol.Biotool",
      .versioned_prog_id = u"Quorvane.Kelo.Protocol.Biotool.1",
      .own_iid = IProtocolBiotool::kIid,
      .first_request = kIdentify,
      .control_hint = 2,
  });
}

}  // namespace
