// The Jumo poll under a frozen clock: the round of three reads, answers
// split, refused and timed out, each call as one row of a table.
#include <gtest/gtest.h>

#include "protocols/jumo/frame_modbus.h"
#include "protocols/jumo/protocol_state_jumo.h"
#include "protocols/ng/crc16.h"
#include "protocols/testing/dialogue.h"

using kelo::protocols::CCrc16ModBus;

namespace kelo::jumo {

namespace {

using kelo::protocol_testing::Bytes;
using kelo::protocol_testing::Hex;
using kelo::protocol_testing::StateDriver;
using kelo::protocol_testing::Step;

const Bytes kInputBinary{0x01, 0x03, 0x00, 0x2F, 0x00, 0x05, 0xB4, 0x00};
const Bytes kDeviceInformations{0x01, 0x03, 0x00, 0x00, 0x00, 0x27, 0x05, 0xD0};
const Bytes kInputAnalog{0x01, 0x03, 0x00, 0x35, 0x00, 0x70, 0x54, 0x20};

Bytes WithCrc(Bytes frame) {
  CCrc16ModBus crc;
  crc.UpdateBlock(frame.data(), static_cast<ULONG>(frame.size()), true);
  frame.push_back(static_cast<BYTE>(crc.GetValue()));
  frame.push_back(static_cast<BYTE>(crc.GetValue() >> 8));
  return frame;
}

// The answer of a slave to a read of `count` registers, register i holding
// first + i.
Bytes Answer(int count, WORD first) {
  Bytes frame{0x01, 0x03, static_cast<BYTE>(2 * count)};
  for (int i = 0; i < count; ++i) {
    frame.push_back(static_cast<BYTE>((first + i) >> 8));
    frame.push_back(static_cast<BYTE>(first + i));
  }
  return WithCrc(frame);
}

Bytes Slice(const Bytes& b, size_t from, size_t to = SIZE_MAX) {
  return Bytes(b.begin() + from, b.begin() + std::min(to, b.size()));
}

// The record of a passed-on buffer with its up-time bytes zero; the runner
// compares the up-time apart.
Bytes Record(WORD start, const Bytes& buffer) {
  size_t total = buffer.size() + 15;
  Bytes r{0xED, 0xFE, static_cast<BYTE>(total), static_cast<BYTE>(total >> 8), 1, 0, 0, 0, 0, 0, 0, 0, 0,
          static_cast<BYTE>(start), static_cast<BYTE>(start >> 8)};
  r.insert(r.end(), buffer.begin(), buffer.end());
  return r;
}

// RunDialogue, with each record's up-time checked against the counter the
// frames share.
void RunJumo(StateDriver& driver, const std::vector<Step>& steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "step " << i);
    driver.Advance(steps[i].advance);
    StateDriver::Answer answer = driver.Feed(steps[i].device);
    EXPECT_EQ(Hex(answer.sent), Hex(steps[i].sent));
    Bytes result = answer.result;
    if (result.size() >= 13) {
      ULONGLONG uptime = 0;
      for (int b = 0; b < 8; ++b) uptime |= static_cast<ULONGLONG>(result[5 + b]) << (8 * b);
      EXPECT_EQ(uptime, JumoUptimeHundredths());
      std::fill(result.begin() + 5, result.begin() + 13, 0);
    }
    EXPECT_EQ(Hex(result), Hex(steps[i].result));
  }
}

const Bytes kBinaryAnswer = Answer(5, 0x1100);
const Bytes kInformationAnswer = Answer(39, 0x2200);
const Bytes kAnalogAnswer = Answer(112, 0x3300);

TEST(JumoPoll, RoundOfThreeReadsPassesEachAnswerOnAndAsksTheNextOnTheFollowingCall) {
  StateDriver driver(new CProtocolStateJumo);
  RunJumo(driver, {
                      {0, {}, kInputBinary, {}},
                      // Complete at 15 bytes, not at 14; the CRC is split.
                      {30, Slice(kBinaryAnswer, 0, 14), {}, {}},
                      {10, Slice(kBinaryAnswer, 14), {}, Record(47, kBinaryAnswer)},
                      {100, {}, kDeviceInformations, {}},
                      {40, Slice(kInformationAnswer, 0, 2), {}, {}},
                      {40, Slice(kInformationAnswer, 2, 50), {}, {}},
                      {40, Slice(kInformationAnswer, 50), {}, Record(0, kInformationAnswer)},
                      {100, {}, kInputAnalog, {}},
                      {100, kAnalogAnswer, {}, Record(53, kAnalogAnswer)},
                      {100, {}, kInputBinary, {}},
                  });
}

TEST(JumoPoll, BytesBehindTheAnswerGoIntoTheRecordAsReceived) {
  Bytes tail = kBinaryAnswer;
  tail.insert(tail.end(), {0x00, 0x7E});
  StateDriver driver(new CProtocolStateJumo);
  RunJumo(driver, {{0, {}, kInputBinary, {}}, {20, tail, {}, Record(47, tail)}, {100, {}, kDeviceInformations, {}}});
}

TEST(JumoPoll, ARecordThatWouldOutgrowItsLengthFieldIsCutBehindTheAnswer) {
  Bytes flood = kBinaryAnswer;
  flood.resize(70000, 0x55);
  StateDriver driver(new CProtocolStateJumo);
  driver.Feed({});
  StateDriver::Answer a = driver.Feed(flood);
  ASSERT_EQ(a.result.size(), 0xFFFFu);
  EXPECT_EQ(a.result[2] | (a.result[3] << 8), 0xFFFF);
  EXPECT_EQ(Slice(a.result, 15, 30), kBinaryAnswer);
}

// Answers that are not the answer to the request are dropped, never passed
// on, and the same request goes out again on the following call.
TEST(JumoPoll, WrongAnswersAreRefusedAndTheSameRequestRepeated) {
  Bytes bad_crc = kBinaryAnswer;
  bad_crc.back() ^= 0x01;
  Bytes flipped_data = kBinaryAnswer;
  flipped_data[5] ^= 0x40;
  struct Case {
    const char* name;
    Bytes answer;
  } cases[] = {
      {"exception", {0x01, 0x83, 0x02, 0xC0, 0xF1}},
      {"another slave", WithCrc({0x02, 0x03, 0x0A, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
      {"another function", WithCrc({0x01, 0x04, 0x0A, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
      {"byte count of another read", Answer(5, 0)},
      {"wrong CRC", bad_crc},
      {"data changed on the line", flipped_data},
      {"noise", {0xFF, 0x00, 0xFF, 0x13, 0x37}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StateDriver driver(new CProtocolStateJumo);
    RunJumo(driver, {
                        {0, {}, kInputBinary, {}},
                        {50, kBinaryAnswer, {}, Record(47, kBinaryAnswer)},
                        {50, {}, kDeviceInformations, {}},
                        {50, c.answer, {}, {}},
                        {50, {}, kDeviceInformations, {}},
                        {50, kInformationAnswer, {}, Record(0, kInformationAnswer)},
                    });
  }
}

// The time-out runs from the request; it drops the frame with what it
// received, and the round starts again with the input binaries, also when
// the 32-bit tick count wraps in between (the driver starts just before).
TEST(JumoPoll, SilenceOrAStalledAnswerRestartsTheRoundAfterTwoSeconds) {
  StateDriver driver(new CProtocolStateJumo);
  RunJumo(driver, {
                      {0, {}, kInputBinary, {}},
                      {400, kBinaryAnswer, {}, Record(47, kBinaryAnswer)},
                      {0, {}, kDeviceInformations, {}},
                      // The tick count wraps here; half an answer, then silence.
                      {300, Slice(kInformationAnswer, 0, 40), {}, {}},
                      {1700, {}, {}, {}},
                      {1, {}, {}, {}},
                      {100, Slice(kInformationAnswer, 40), kInputBinary, {}},
                      {1999, {}, {}, {}},
                      {0, Slice(kBinaryAnswer, 0, 3), {}, {}},
                      {0, Slice(kBinaryAnswer, 3), {}, Record(47, kBinaryAnswer)},
                  });
}

TEST(JumoPoll, AnAnswerAfterTheTimeOutIsNotTaken) {
  StateDriver driver(new CProtocolStateJumo);
  RunJumo(driver, {
                      {0, {}, kInputBinary, {}},
                      {2001, kBinaryAnswer, {}, {}},
                      {0, {}, kInputBinary, {}},
                      {10, kBinaryAnswer, {}, Record(47, kBinaryAnswer)},
                  });
}

TEST(JumoPoll, UptimeIsTheSharedCounterInHundredths) {
  StateDriver driver(new CProtocolStateJumo, 123456789);
  ULONGLONG before = JumoUptimeHundredths();
  driver.Feed({});
  driver.Advance(1000);
  StateDriver::Answer a = driver.Feed(kBinaryAnswer);
  ULONGLONG uptime = 0;
  for (int b = 0; b < 8; ++b) uptime |= static_cast<ULONGLONG>(a.result.at(5 + b)) << (8 * b);
  EXPECT_EQ(uptime, before + 100);
}

}  // namespace

}  // namespace kelo::jumo
