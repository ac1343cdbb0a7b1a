// The Webeco poll under a frozen clock: the round of ten reads into one
// record, the pause, wrong and split answers and time-outs as tables.
#include <gtest/gtest.h>

#include "protocols/testing/dialogue.h"
#include "protocols/webeco/tests/webeco_test_support.h"
#include "protocols/webeco/crc16_ccitt.h"
#include "protocols/webeco/protocol_state_webeco.h"
#include "protocols/webeco/webeco_telegram.h"

namespace kelo::webeco {

using kelo::protocols::CBuffer;

namespace {

using kelo::protocol_testing::Bytes;
using kelo::protocol_testing::Hex;
using kelo::protocol_testing::StateDriver;
using kelo::protocol_testing::Step;
using namespace webeco_test;

// RunDialogue, with the records' up-time taken out of the comparison (and
// out of the sum).
void RunWebeco(StateDriver& driver, const std::vector<Step>& steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "step " << i);
    driver.Advance(steps[i].advance);
    StateDriver::Answer answer = driver.Feed(steps[i].device);
    EXPECT_EQ(Hex(answer.sent), Hex(steps[i].sent));
    EXPECT_EQ(Hex(WithoutUptime(answer.result)), Hex(steps[i].result));
  }
}

// Each request answered on the following read.
std::vector<Step> Round(ULONGLONG advance = 20) {
  std::vector<Step> steps{{0, {}, kRequests[0], {}}};
  for (int i = 0; i < 10; ++i) {
    steps.push_back({advance, Answer(i), {}, {}});
    steps.push_back({advance, {}, i < 9 ? kRequests[i + 1] : Bytes{}, i < 9 ? Bytes{} : Record()});
  }
  return steps;
}

TEST(WebecoPoll, RoundOfTenReadsGivesOneRecordThenRestsHalfASecond) {
  StateDriver driver(new CProtocolStateWebeco);
  RunWebeco(driver, Round());
  RunWebeco(driver, {
                        {100, {}, {}, {}},
                        {399, Answer(0), {}, {}},
                        {1, {}, kRequests[0], {}},
                        {20, Answer(0), {}, {}},
                        {20, {}, kRequests[1], {}},
                    });
}

TEST(WebecoPoll, TheRecordsUptimeIsTheCounterOfTheState) {
  StateDriver driver(new CProtocolStateWebeco, 0x12345678);
  auto uptime_of_round = [&] {
    Bytes record;
    for (const Step& step : Round(0)) record = driver.Feed(step.device).result;
    ULONGLONG uptime = 0;
    for (int b = 0; b < 8 && record.size() == 93; ++b) uptime |= static_cast<ULONGLONG>(record[5 + b]) << (8 * b);
    return uptime;
  };
  EXPECT_EQ(uptime_of_round(), 0x12345678ull / 10);
  driver.Advance(500);
  EXPECT_EQ(uptime_of_round(), (0x12345678ull + 500) / 10);
}

// A flag answer is one value byte and its CRC: two bytes wait, three are
// taken; anything longer or with a wrong CRC is dropped and the step asked
// again on the following call, its value never recorded.
TEST(WebecoPoll, AnswersAreTakenAtTheirExactLengthWithAGoodCrcOnly) {
  Bytes bad_crc = Answer(0);
  bad_crc[2] ^= 0x01;
  Bytes surplus = Answer(0);
  surplus.push_back(0x00);
  Bytes register_sized = WithCrc({1, 2, 3, 4});
  struct Case {
    const char* name;
    Bytes answer;
  } cases[] = {{"wrong CRC", bad_crc}, {"a byte behind the answer", surplus}, {"a register answer", register_sized}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StateDriver driver(new CProtocolStateWebeco);
    RunWebeco(driver, {
                          {0, {}, kRequests[0], {}},
                          {20, Slice(Answer(0), 0, 2), {}, {}},
                          {20, Slice(c.answer, 2), {}, {}},
                          {20, {}, kRequests[0], {}},
                          {20, Answer(0), {}, {}},
                          {20, {}, kRequests[1], {}},
                      });
  }
}

// Silence or a stalled answer: after 10000 ms the pending step is asked
// again; what the round has collected stays, and the record is whole.
TEST(WebecoPoll, ATimeOutRepeatsThePendingStepAndKeepsTheValuesCollected) {
  std::vector<Step> steps = Round();
  std::vector<Step> stalled(steps.begin(), steps.begin() + 7);  // request 3 is out
  stalled.push_back({20, Slice(Answer(3), 0, 4), {}, {}});
  stalled.push_back({9980, {}, {}, {}});
  stalled.push_back({1, {}, kRequests[3], {}});
  stalled.insert(stalled.end(), steps.begin() + 7, steps.end());
  StateDriver driver(new CProtocolStateWebeco);
  RunWebeco(driver, stalled);
}

// The pause and the time-out across the 32-bit tick wrap.
TEST(WebecoPoll, PauseAndTimeOutHoldAcrossTheTickWrap) {
  StateDriver driver(new CProtocolStateWebeco, 0xFFFFFFFFull - 100);
  RunWebeco(driver, Round(0));
  RunWebeco(driver, {
                        {99, {}, {}, {}},
                        {300, {}, {}, {}},  // the tick count has wrapped
                        {101, {}, kRequests[0], {}},
                    });
  StateDriver late(new CProtocolStateWebeco, 0xFFFFFFFFull - 5000);
  RunWebeco(late, {
                      {0, {}, kRequests[0], {}},
                      {10000, {}, {}, {}},
                      {1, {}, kRequests[0], {}},
                  });
}

TEST(WebecoPoll, NoiseDuringThePauseIsDroppedWithTheBuffer) {
  StateDriver driver(new CProtocolStateWebeco);
  RunWebeco(driver, Round());
  auto* state = static_cast<CProtocolStateWebeco*>(driver.State());
  driver.Feed(Bytes(3000, 0x55));
  EXPECT_LE(state->GetReceiveLength(), CProtocolStateWebeco::kMaxReceive);
  RunWebeco(driver, {{500, Bytes(200, 0xAA), kRequests[0], {}}, {20, Answer(0), {}, {}}, {20, {}, kRequests[1], {}}});
}

TEST(WebecoTelegram, SizesFollowTheNumberOfAddresses) {
  kelo::webeco::CTelegramReadFlags flags(0x29);
  kelo::webeco::CTelegramReadRegisters registers(0x29);
  EXPECT_EQ(flags.GetRequestSize(), 0u);
  EXPECT_EQ(flags.GetAnswerSize(), 0u);
  for (WORD a = 0; a < 200; ++a) flags.AddAddress(a), registers.AddAddress(a);
  EXPECT_EQ(flags.GetAddressCount(), 128u);
  EXPECT_EQ(registers.GetAddressCount(), 32u);
  EXPECT_EQ(flags.GetRequestSize(), 2u * 128 + 1 + 4);
  EXPECT_EQ(flags.GetAnswerSize(), 128u / 8 + 1 + 2);
  EXPECT_EQ(registers.GetAnswerSize(), 4u * 32 + 2);
  CBuffer request;
  ASSERT_TRUE(registers.BuildRequest(request));
  EXPECT_EQ(request.GetData()[2], 31);
  EXPECT_EQ(CCrc16Ccitt::Compute(request.GetData(), request.GetLength()), 0);
}

}  // namespace

}  // namespace kelo::webeco
