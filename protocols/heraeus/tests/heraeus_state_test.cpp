/*
 * Drives the three Heraeus states through scripted dialogues on a clock moved by the tests, and
 * compares requests and records byte for byte. Request, Answer and Record build the expected bytes
 * apart from the state's own code, and kModels holds what differs between the models. StateDriver
 * takes single calls, RunDialogue a whole list of steps. The drivers start just below the 32-bit
 * tick limit, so a dialogue longer than half a second also crosses the wrap. One test ties the
 * records to the parser's fixture file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "protocols/heraeus/protocol_heraeus.h"
#include "protocols/heraeus/protocol_state_heraeus.h"
#include "protocols/testing/component_checks.h"
#include "protocols/testing/dialogue.h"

using kelo::protocols::CProtocolState;

using kelo::heraeus::CProtocolStateHeraeus;
using kelo::heraeus::CProtocolStateHeraeusBox;
using kelo::heraeus::CProtocolStateHeraeusFunctionLine;
using kelo::heraeus::CProtocolStateHeraeusKelvitron;
using kelo::heraeus::IProtocolHeraeus;

namespace {

using kelo::protocol_testing::Bytes;
using kelo::protocol_testing::RunDialogue;
using kelo::protocol_testing::StateDriver;
using kelo::protocol_testing::Step;
using kelo::protocols::CLSID_ComProtocolHeraeusBox;
using kelo::protocols::CLSID_ComProtocolHeraeusFunctionLine;
using kelo::protocols::CLSID_ComProtocolHeraeusKelvitron;

// The check byte keeps the low 8 bits of the sum: code 0x7E gives 0xB1 + 0x7E = 0x12F, sent as
// 0x2F.
Bytes Request(BYTE code) { return {0x02, 0xB1, code, static_cast<BYTE>(0xB1 + code), 0x03}; }

// The sum covers the ACK and all four values but not STX and ETX, so values a step does not use
// still count. The answer of step 4 adds up to 0x110 and carries 0x10.
Bytes Answer(BYTE a, BYTE b = 0, BYTE c = 0, BYTE d = 0) {
  return {0x02, 0x06, a, b, c, d, static_cast<BYTE>(0x06 + a + b + c + d), 0x03};
}

// The values of one round: step s answers s*16+1, s*16+2, s*16+3, s*16+4.
Bytes AnswerOfStep(int step) {
  BYTE base = static_cast<BYTE>(step * 16);
  return Answer(base + 1, base + 2, base + 3, base + 4);
}

// 6 head bytes, 8 up-time bytes with the lowest first, and 9 values make the 23 bytes. Steps 1 to
// 5 contribute their first 1, 2, 2, 3 and 1 values; the rest of each answer must not show up.
Bytes Record(BYTE model, ULONGLONG hundredths) {
  Bytes r{0xED, 0xFE, 23, 0, model, 1};
  for (int i = 0; i < 8; ++i) r.push_back(static_cast<BYTE>(hundredths >> (8 * i)));
  Bytes values{0x11, 0x21, 0x22, 0x31, 0x32, 0x41, 0x42, 0x43, 0x51};
  r.insert(r.end(), values.begin(), values.end());
  return r;
}

// The codes are written out here again rather than taken from the state, so a changed code table
// there fails the tests.
struct Model {
  const char* name;
  std::function<CProtocolState*()> make;
  CLSID clsid;
  const char16_t* prog_id;
  BYTE codes[5];
  BYTE model_byte;
};

const Model kModels[] = {
    {"Box", [] { return new CProtocolStateHeraeusBox; }, CLSID_ComProtocolHeraeusBox,
     u"Quorvane.Kelo.Protocol.Heraeus.Box", {0x3F, 0x40, 0x3A, 0x2F, 0x7E}, 0},
    {"FunctionLine", [] { return new CProtocolStateHeraeusFunctionLine; }, CLSID_ComProtocolHeraeusFunctionLine,
     u"Quorvane.Kelo.Protocol.Heraeus.FunctionLine", {0x2C, 0x2D, 0x27, 0x2F, 0x7E}, 1},
    {"Kelvitron", [] { return new CProtocolStateHeraeusKelvitron; }, CLSID_ComProtocolHeraeusKelvitron,
     u"Quorvane.Kelo.Protocol.Heraeus.Kelvitron", {0x3F, 0x40, 0x3A, 0x2F, 0x7E}, 2},
};

// 500 ms before the 32-bit tick wraps.
constexpr ULONGLONG kStart = 0xFFFFFFFFull - 500;

TEST(HeraeusDialogue, TwoRoundsOfEachModel) {
  ASSERT_EQ(Request(0x3F), (Bytes{0x02, 0xB1, 0x3F, 0xF0, 0x03}));
  ASSERT_EQ(Request(0x2C), (Bytes{0x02, 0xB1, 0x2C, 0xDD, 0x03}));
  for (const Model& m : kModels) {
    SCOPED_TRACE(m.name);
    StateDriver driver(m.make(), kStart);
    // A step lists the clock advance in ms, the bytes fed, the request expected and the record
    // expected. The first call brings no data and only draws the first request.
    std::vector<Step> steps{{0, {}, Request(m.codes[0]), {}}};
    ULONGLONG now = kStart;
    for (int round = 0; round < 2; ++round) {
      // Each answer lets the next request go out in the same call; the up-time is
      // taken with the first value, in 10 ms units, exact across the tick wrap.
      ULONGLONG first_value_at = now + 10;
      for (int step = 1; step <= 4; ++step) steps.push_back({10, AnswerOfStep(step), Request(m.codes[step]), {}});
      // The fifth answer yields the record but no request, because storing it starts the pause.
      // The up-time is that of the first answer, 40 ms earlier; in the second round that moment
      // lies 360 ms past the wrap.
      steps.push_back({10, AnswerOfStep(5), {}, Record(m.model_byte, first_value_at / 10)});
      // The controller is left alone for 800 ms after each record.
      for (int i = 0; i < 7; ++i) steps.push_back({100, {}, {}, {}});
      // 799 ms after the record the state must still be quiet; the next millisecond ends the
      // pause.
      steps.push_back({99, {}, {}, {}});
      steps.push_back({1, {}, Request(m.codes[0]), {}});
      now += 50 + 800;
    }
    RunDialogue(driver, steps);
  }
}

// The clock stands still here, so a repeated first request cannot come from the one-second repeat.
// It shows that the bad answer cleared the pause and restarted the round within the same call.
TEST(HeraeusAnswers, EdgeCasesAfterTheFirstRequest) {
  Bytes good = Answer(0x01, 0x02, 0x03, 0x04);
  ASSERT_EQ(good, (Bytes{0x02, 0x06, 0x01, 0x02, 0x03, 0x04, 0x10, 0x03}));
  Bytes no_etx = good, wrong_sum = good;
  // Each copy breaks one check only: the first keeps the right sum, the second keeps its ETX.
  no_etx[7] = 0x04;
  wrong_sum[6] = 0x11;
  const Bytes kStep1 = Request(0x3F), kStep2 = Request(0x40);
  struct Case {
    const char* name;
    std::vector<Bytes> reads;  // after the first request, one call each
    Bytes sent_last;           // the request of the last call
  } cases[] = {
      {"valid answer", {good}, kStep2},
      {"split inside the check byte", {Bytes(good.begin(), good.begin() + 6), Bytes(good.begin() + 6, good.end())},
       kStep2},
      {"split after one byte", {Bytes{0x02}, Bytes(good.begin() + 1, good.end())}, kStep2},
      {"byte 7 not ETX restarts the round", {no_etx}, kStep1},
      {"wrong check byte restarts the round", {wrong_sum}, kStep1},
      {"NAK head restarts the round", {Bytes{0x02, 0x15}}, kStep1},
      {"noise before the answer restarts the round", {Bytes{0x55, 0x02, 0x06}}, kStep1},
      {"an answer with trailing bytes is taken", {Bytes{0x02, 0x06, 0x01, 0x02, 0x03, 0x04, 0x10, 0x03, 0x99}}, kStep2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StateDriver driver(new CProtocolStateHeraeusBox, kStart);
    ASSERT_EQ(driver.Feed({}).sent, kStep1);
    // An incomplete answer must stay in the buffer without a request going out. Cases with a
    // single read skip this loop.
    for (size_t i = 0; i + 1 < c.reads.size(); ++i) EXPECT_TRUE(driver.Feed(c.reads[i]).sent.empty());
    auto a = driver.Feed(c.reads.back());
    EXPECT_EQ(a.sent, c.sent_last);
    EXPECT_TRUE(a.result.empty());
  }
}

TEST(HeraeusAnswers, RestartedRoundOverwritesTheValuesCollected) {
  StateDriver driver(new CProtocolStateHeraeusBox, kStart);
  Bytes bad = AnswerOfStep(3);
  // Flipping one bit makes the check byte wrong for certain: 0xD0 becomes 0xD1.
  bad[6] ^= 1;
  RunDialogue(driver, {
                          {0, {}, Request(0x3F), {}},
                          {0, Answer(0x99), Request(0x40), {}},
                          {0, Answer(0x98, 0x97), Request(0x3A), {}},
                          {0, bad, Request(0x3F), {}},
                          {0, AnswerOfStep(1), Request(0x40), {}},
                          {0, AnswerOfStep(2), Request(0x3A), {}},
                          {0, AnswerOfStep(3), Request(0x2F), {}},
                          {0, AnswerOfStep(4), Request(0x7E), {}},
                          {0, AnswerOfStep(5), {}, Record(0, kStart / 10)},
                      });
}

TEST(HeraeusTiming, UnansweredRequestRepeatedEverySecondAcrossTheWrap) {
  StateDriver driver(new CProtocolStateHeraeusBox, kStart);
  std::vector<Step> steps{{0, {}, Request(0x3F), {}}, {0, AnswerOfStep(1), Request(0x40), {}},
                          {0, AnswerOfStep(2), Request(0x3A), {}}};
  // Silent for 30 s with a tick every 100 ms: the step-3 request once a second, no limit.
  for (int second = 0; second < 30; ++second) {
    // Nine calls stay inside the 1000 ms pause and the tenth reaches its end. Calls 100 ms apart
    // also keep the 10 s silence rule from starting the round over.
    for (int i = 0; i < 9; ++i) steps.push_back({100, {}, {}, {}});
    steps.push_back({100, {}, Request(0x3A), {}});
  }
  // Back again: the round goes on from where it stopped, with the values read before.
  for (int step = 3; step <= 4; ++step) steps.push_back({0, AnswerOfStep(step), Request(step == 3 ? 0x2F : 0x7E), {}});
  // The up-time is still that of the first value, taken before the 30 s of silence.
  steps.push_back({0, AnswerOfStep(5), {}, Record(0, kStart / 10)});
  RunDialogue(driver, steps);
}

// The limit is exclusive: a gap of exactly 10000 ms repeats the request of step 3, while 10001 ms
// goes back to step 1. The two gaps together add only one to the timeout count.
TEST(HeraeusTiming, CallerSilentForTenSecondsStartsTheRoundOver) {
  auto* state = new CProtocolStateHeraeusBox;
  StateDriver driver(state, kStart);
  RunDialogue(driver, {
                          {0, {}, Request(0x3F), {}},
                          {0, AnswerOfStep(1), Request(0x40), {}},
                          {0, AnswerOfStep(2), Request(0x3A), {}},
                          {10000, {}, Request(0x3A), {}},
                          {10001, {}, Request(0x3F), {}},
                      });
  EXPECT_EQ(state->GetTimeoutCount(), 1u);
}

TEST(HeraeusTiming, UptimeStaysExactWhileTheControllerIsAwayForMonths) {
  // Switched off for 100 days (two wraps of the 32-bit tick), asked on and on:
  // the first record afterwards carries the true up-time.
  StateDriver driver(new CProtocolStateHeraeusBox, kStart);
  // The ull suffix keeps 100 * kDay, 8,640,000,000 ms, in 64 bits.
  constexpr ULONGLONG kDay = 24ull * 3600 * 1000;
  std::vector<Step> steps{{0, {}, Request(0x3F), {}}};
  // One call a day is far more often than the tick wraps (about every 49.7 days), so no wrap goes
  // unseen. Every gap exceeds the silence limit too, which restarts the round but must leave the
  // up-time running.
  for (int day = 0; day < 100; ++day) steps.push_back({kDay, {}, Request(0x3F), {}});
  for (int step = 1; step <= 4; ++step) steps.push_back({0, AnswerOfStep(step), Request(kModels[0].codes[step]), {}});
  steps.push_back({0, AnswerOfStep(5), {}, Record(0, (kStart + 100 * kDay) / 10)});
  RunDialogue(driver, steps);
}

TEST(HeraeusNoise, NoCrashBoundedBufferAndRecovery) {
  // The fixed seed gives the same noise on each run, so a failure can be repeated.
  std::mt19937 random(7);
  auto* state = new CProtocolStateHeraeusKelvitron;
  StateDriver driver(state, kStart);
  for (int call = 0; call < 5000; ++call) {
    Bytes noise(random() % 12);
    // About a third of the bytes fall in 2 to 6, which includes STX, ETX and ACK, so that noise
    // gets past the head check more often.
    for (BYTE& b : noise) b = static_cast<BYTE>(random() % 3 == 0 ? 2 + random() % 5 : random());
    if (call % 3 == 0) noise = Answer(static_cast<BYTE>(random()), static_cast<BYTE>(random()));
    auto a = driver.Feed(noise);
    if (!a.result.empty()) {
      EXPECT_EQ(a.result.size(), 23u);
      EXPECT_EQ(a.result[4], 2);
    }
    EXPECT_TRUE(a.sent.empty() || a.sent.size() == 5);
    // Once 8 bytes are there they are either taken or dropped, so fewer remain after any call.
    EXPECT_LT(state->GetReceiveLength(), CProtocolStateHeraeus::kAnswerSize);
    EXPECT_LE(state->GetStep(), 5u);
    // Advances of 0 to 1199 ms fall on both sides of the 800 ms and 1000 ms pauses.
    driver.Advance(random() % 1200);
  }
  // Whatever step the noise ended in, a gap over the silence limit must lead back to the first
  // request.
  driver.Advance(10001);
  EXPECT_EQ(driver.Feed({}).sent, Request(0x3F));
}

// The Heraeus parser's tests read the records of a monitoring period from
// their fixture file, laid out by their own builder; the fixture must stay
// what this protocol makes of the oven's answers, or parser and protocol
// drift apart unnoticed. Four passes a second apart at the set point 120
// (3840 in 1/32 degree): actual 120, 116.5, 116 and 125.5.
TEST(HeraeusRecords, TheParsersFixtureIsWhatTheBoxMakesOfItsAnswers) {
  const unsigned actuals[] = {3840, 3728, 3712, 4016};
  constexpr unsigned kSet = 3840;
  constexpr BYTE kThird = 50;
  constexpr ULONGLONG kPassMs = 1000;
  StateDriver driver(new CProtocolStateHeraeusBox, kStart);
  // Draws the first request; an answer fed before it would be discarded.
  driver.Feed({});
  std::string records;
  for (unsigned actual : actuals) {
    // Temperatures travel high byte first: 3728 (116.5 degrees) is sent as 0x0E, 0x90.
    const Bytes answers[] = {Answer(0), Answer(static_cast<BYTE>(actual >> 8), static_cast<BYTE>(actual)),
                             Answer(static_cast<BYTE>(kSet >> 8), static_cast<BYTE>(kSet)), Answer(0, 0, 0),
                             Answer(kThird)};
    Bytes record;
    for (const Bytes& answer : answers) {
      driver.Advance(10);
      record = driver.Feed(answer).result;
    }
    ASSERT_EQ(record.size(), CProtocolStateHeraeus::kRecordSize);
    records.append(record.begin(), record.end());
    // The five answers took 50 ms, so 950 ms complete the pass. That outlasts the pause, and the
    // empty call draws the next round's request; up-times end up exactly 100 units apart.
    driver.Advance(kPassMs - 10 * std::size(answers));
    driver.Feed({});
  }
  const std::string fixture = KELO_SOURCE_DIR "/parsers/heraeus_printout/tests/fixtures/heraeus_period.bin";
  // With the variable set, the fixture is rewritten first. The temporary stream closes at the end
  // of this statement, so the read below sees the complete file.
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(fixture, std::ios::binary) << records;
  std::ifstream file(fixture, std::ios::binary);
  ASSERT_TRUE(file.is_open()) << fixture;
  const std::string stored{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_EQ(stored, records) << fixture;
}

TEST(HeraeusComponent, ThreeClassesThroughTheRegistry) {
  kelo::sys::ManualClock clock(100000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  for (const Model& m : kModels) {
    SCOPED_TRACE(m.name);
    // Kept in a local because the check receives only a pointer to its characters.
    std::u16string versioned = std::u16string(m.prog_id) + u".1";
    kelo::protocol_testing::CheckProtocolClass({
        .clsid = m.clsid,
        .prog_id = m.prog_id,
        .versioned_prog_id = versioned.c_str(),
        .own_iid = IProtocolHeraeus::kIid,
        .first_request = Request(m.codes[0]),
    });
  }
}

}  // namespace
