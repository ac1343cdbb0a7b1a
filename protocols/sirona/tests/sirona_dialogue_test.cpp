#include <gtest/gtest.h>

#include "protocols/sirona/protocol_sirona.h"
#include "protocols/sirona/protocol_state_sirona.h"
#include "protocols/testing/component_checks.h"
#include "protocols/testing/dialogue.h"

using kelo::sirona::CProtocolStateSirona;
using kelo::sirona::IProtocolSirona;

namespace {

using kelo::protocol_testing::Bytes;
using kelo::protocol_testing::RunDialogue;
using kelo::protocol_testing::StateDriver;
using kelo::protocol_testing::Step;
using kelo::sirona::AnswerCheckByte;
using kelo::sirona::kValueCodes;
using State = CProtocolStateSirona;
using kelo::protocols::CLSID_ComProtocolSirona;
using kelo::corelib::MakeManaged;

constexpr ULONGLONG kStart = 0xFFFFFFFFull - 500;

Bytes Request(size_t index) {
  WORD code = kValueCodes[index].code;
  return {static_cast<BYTE>(code >> 8), static_cast<BYTE>(code)};
}
Bytes Join(Bytes first, const Bytes& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}
Bytes Answer(size_t index, BYTE value) { return {AnswerCheckByte(kValueCodes[index].code, value), value}; }

// The record of a round whose values sit at the given offsets, taken at the given tick.
Bytes Record(ULONGLONG tick, const std::vector<std::pair<size_t, BYTE>>& values) {
  Bytes r(37, 0);
  r[0] = 0xED, r[1] = 0xFE, r[2] = 37, r[13] = 1;
  for (int i = 0; i < 8; ++i) r[5 + i] = static_cast<BYTE>((tick / 10) >> (8 * i));
  for (auto [offset, value] : values) r[offset] = value;
  BYTE sum = 0;
  for (size_t i = 0; i < 36; ++i) sum = static_cast<BYTE>(sum + r[i]);
  r[36] = sum;
  return r;
}

// Answers index..13 with value 0x40 + index; the last one yields the record.
std::vector<Step> AnswerFrom(size_t first, const Bytes& record) {
  std::vector<Step> steps;
  for (size_t i = first; i < kValueCodes.size(); ++i) {
    bool last = i + 1 == kValueCodes.size();
    steps.push_back(
        {0, Answer(i, static_cast<BYTE>(0x40 + i)), last ? Bytes{} : Request(i + 1), last ? record : Bytes{}});
  }
  return steps;
}

std::vector<std::pair<size_t, BYTE>> ValuesFrom(size_t first) {
  std::vector<std::pair<size_t, BYTE>> values;
  for (size_t i = first; i < kValueCodes.size(); ++i) values.push_back({kValueCodes[i].record_offset, 0x40 + i});
  return values;
}

TEST(SironaPoll, RequestsAndRecordLayout) {
  EXPECT_EQ(Request(0), (Bytes{0x00, 0x39}));
  EXPECT_EQ(Answer(0, 0x02), (Bytes{0x3B, 0x02}));
  auto state = MakeManaged<State>();
  StateDriver driver(state.Get(), kStart);
  // Offsets 14, 17-20 and 28-30 are never asked for and stay zero.
  Bytes expected(37, 0);
  expected[0] = 0xED, expected[1] = 0xFE, expected[2] = 0x25, expected[13] = 0x01;
  ULONGLONG hundredths = kStart / 10;
  for (int i = 0; i < 8; ++i) expected[5 + i] = static_cast<BYTE>(hundredths >> (8 * i));
  const BYTE placed[][2] = {{34, 0x40}, {35, 0x41}, {15, 0x42}, {16, 0x43}, {21, 0x44}, {22, 0x45}, {23, 0x46},
                            {24, 0x47}, {25, 0x48}, {26, 0x49}, {27, 0x4A}, {31, 0x4B}, {32, 0x4C}, {33, 0x4D}};
  for (const auto& p : placed) expected[p[0]] = p[1];
  BYTE sum = 0;
  for (size_t i = 0; i < 36; ++i) sum = static_cast<BYTE>(sum + expected[i]);
  expected[36] = sum;
  std::vector<Step> steps{{0, {}, Request(0), {}}};
  for (const Step& s : AnswerFrom(0, expected)) steps.push_back(s);
  // The record's call sends nothing; the next one starts the new round.
  steps.push_back({0, {}, Request(0), {}});
  steps.push_back({0, Answer(0, 0x02), Request(1), {}});
  RunDialogue(driver, steps);
  // The round starts with an empty record.
  EXPECT_EQ(state->GetRecord()[34], 0x02);
  EXPECT_EQ(state->GetRecord()[35], 0x00);
}

TEST(SironaPoll, SilenceAsksTheSameCodeEverySixSeconds) {
  auto state = MakeManaged<State>();
  StateDriver driver(state.Get(), kStart);
  RunDialogue(driver, {
                          {0, {}, Request(0), {}},
                          {0, Answer(0, 1), Request(1), {}},
                          {0, Answer(1, 2), Request(2), {}},
                          // The wait straddles the 32-bit tick wrap.
                          {5999, {}, {}, {}},
                          {1, {}, Request(2), {}},
                          // A single byte is never an answer: it waits, then goes with the repeat.
                          {0, {Answer(2, 3)[0]}, {}, {}},
                          {5999, {}, {}, {}},
                          {1, {}, Request(2), {}},
                      });
}

TEST(SironaPoll, WrongAnswersAskTheSameCodeAtOnce) {
  auto state = MakeManaged<State>();
  StateDriver driver(state.Get(), kStart);
  RunDialogue(driver, {
                          {0, {}, Request(0), {}},
                          {0, {0x3C, 0x02}, Request(0), {}},     // check byte off by one
                          {0, Answer(1, 0x02), Request(0), {}},  // the answer to another code
                          {0, {0x00, 0x00}, Request(0), {}},
                          // An answer split across two reads is taken when its second byte arrives.
                          {0, {0x3B}, {}, {}},
                          {0, {0x02}, Request(1), {}},
                          // Surplus behind an answer is dropped with the buffer.
                          {0, Join(Answer(1, 0x07), {0x99, 0x98}), Request(2), {}},
                      });
  EXPECT_EQ(state->GetRecord()[34], 0x02);
  EXPECT_EQ(state->GetRecord()[35], 0x07);
  EXPECT_EQ(state->GetReceiveLength(), 0u);
}

TEST(SironaPoll, DeviceSilentInMidRoundKeepsTheValuesFetched) {
  auto state = MakeManaged<State>();
  StateDriver driver(state.Get(), kStart);
  std::vector<Step> steps{{0, {}, Request(0), {}}};
  for (size_t i = 0; i < 6; ++i) steps.push_back({0, Answer(i, static_cast<BYTE>(0x40 + i)), Request(i + 1), {}});
  // Nothing is handed on while the device is silent; the round goes on where it stopped.
  for (int repeat = 0; repeat < 3; ++repeat) {
    steps.push_back({3000, {}, {}, {}});
    steps.push_back({3000, {}, Request(6), {}});
  }
  for (const Step& s : AnswerFrom(6, Record(kStart + 18000, ValuesFrom(0)))) steps.push_back(s);
  RunDialogue(driver, steps);
}

TEST(SironaPoll, BytesBetweenRoundsAnswerNothing) {
  auto state = MakeManaged<State>();
  StateDriver driver(state.Get(), kStart);
  std::vector<Step> steps{{0, {}, Request(0), {}}};
  for (const Step& s : AnswerFrom(0, Record(kStart, ValuesFrom(0)))) steps.push_back(s);
  // A valid-looking answer to the first code before it was asked is dropped.
  steps.push_back({0, Answer(0, 0x11), Request(0), {}});
  steps.push_back({0, Answer(0, 0x22), Request(1), {}});
  RunDialogue(driver, steps);
  EXPECT_EQ(state->GetRecord()[34], 0x22);
}

TEST(SironaComponent, ClassThroughTheRegistry) {
  kelo::sys::ManualClock clock(100000, 0);
  kelo::sys::ScopedClockOverride override(clock);
  kelo::protocol_testing::CheckProtocolClass({
      .clsid = CLSID_ComProtocolSirona,
      .prog_id = u"Quorvane.Kelo.Protocol.Sirona",
      .versioned_prog_id = u"Quorvane.Kelo.Protocol.Sirona.1",
      .own_iid = IProtocolSirona::kIid,
      .first_request = Request(0),
  });
}

}  // namespace
