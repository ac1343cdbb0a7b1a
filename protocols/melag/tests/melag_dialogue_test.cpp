// The sealer dialogue one Process call at a time under a frozen clock that
// starts half a second before the 32-bit tick wraps.
#include <gtest/gtest.h>

#include "protocols/melag/protocol_state_melag.h"
#include "protocols/testing/dialogue.h"

using kelo::melag::CProtocolStateMelag;

namespace {

using kelo::protocol_testing::Bytes;
using kelo::protocol_testing::RunDialogue;
using kelo::protocol_testing::StateDriver;
using Step = kelo::protocol_testing::Step;
using kelo::corelib::CManagedObjectPtr;

// An answer as the sealer sends it: 0x01, command, data, XOR of command and data.
Bytes Frame(BYTE command, Bytes data) {
  Bytes frame{0x01, command};
  BYTE check = command;
  for (BYTE b : data) check ^= b;
  frame.insert(frame.end(), data.begin(), data.end());
  frame.push_back(check);
  return frame;
}

Bytes ConnectAnswer(WORD high, WORD low) {
  Bytes data(21, 0x20);
  data[9] = static_cast<BYTE>(high), data[10] = static_cast<BYTE>(high >> 8);
  data[11] = static_cast<BYTE>(low), data[12] = static_cast<BYTE>(low >> 8);
  return Frame('A', data);
}

Bytes Record(const Bytes& answer) {
  size_t total = answer.size() + 6;
  Bytes record{0xED, 0xFE, static_cast<BYTE>(total), static_cast<BYTE>(total >> 8), 1, 1};
  record.insert(record.end(), answer.begin(), answer.end());
  return record;
}

Bytes Filled(size_t n, BYTE first) {
  Bytes data(n);
  for (size_t i = 0; i < n; ++i) data[i] = static_cast<BYTE>(first + i);
  return data;
}

const Bytes kConnect{0x01, 0x41, 0x41}, kPing{0x01, 0x50, 0x50}, kProtocol{0x01, 0x42, 0x42},
    kSealCheck{0x01, 0x53, 0x53};

class MelagDialogue : public ::testing::Test {
 protected:
  CManagedObjectPtr<CProtocolStateMelag> state_ = new CProtocolStateMelag;
  StateDriver driver_{state_.Get()};
};

TEST_F(MelagDialogue, ConnectThenEveryValidFrameIsPassedOnAndAnswered) {
  const Bytes connect = ConnectAnswer(1, 12), protocol = Frame('B', Filled(62, 0x80)),
              seal = Frame('S', {1, 2, 3, 4, 5});
  RunDialogue(driver_, {
                           {0, {}, kConnect, {}},
                           {100, {}, {}, {}},
                           // The Connect answer is passed on; nothing is asked back.
                           {100, connect, {}, Record(connect)},
                           {0, {0x01, 0x50, 0x50}, kPing, {0xED, 0xFE, 0x09, 0x00, 0x01, 0x01, 0x01, 0x50, 0x50}},
                           {0, protocol, kProtocol, Record(protocol)},
                           {0, seal, kSealCheck, Record(seal)},
                           // Quiet ticks write nothing while the 5000 ms run; they straddle the tick wrap.
                           {4999, {}, {}, {}},
                           {0, kPing, kPing, Record(kPing)},
                       });
}

TEST_F(MelagDialogue, FirmwareVersionChoosesTheProtocolAnswerSize) {
  struct Case {
    WORD high, low;
    WORD data_size;
  } cases[] = {{1, 11, 32}, {1, 12, 62}, {2, 0, 62}, {0, 0xFFFF, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.high << "." << c.low);
    CManagedObjectPtr<CProtocolStateMelag> state = new CProtocolStateMelag;
    StateDriver driver(state.Get());
    EXPECT_EQ(state->GetProtocolTelegram(), nullptr);
    const Bytes protocol = Frame('B', Filled(c.data_size, 0));
    RunDialogue(driver, {
                            {0, {}, kConnect, {}},
                            {0, ConnectAnswer(c.high, c.low), {}, Record(ConnectAnswer(c.high, c.low))},
                            // One byte short is not yet an answer.
                            {0, Bytes(protocol.begin(), protocol.end() - 1), {}, {}},
                            {0, {protocol.back()}, kProtocol, Record(protocol)},
                        });
    ASSERT_NE(state->GetProtocolTelegram(), nullptr);
    EXPECT_EQ(state->GetProtocolTelegram()->GetAnswerDataSize(), c.data_size);
  }
}

TEST_F(MelagDialogue, SplitAnswersAndTrailingBytes) {
  const Bytes seal = Frame('S', {9, 8, 7, 6, 5});
  Bytes with_tail = seal;
  with_tail.insert(with_tail.end(), {0x01, 0x50});
  RunDialogue(driver_, {
                           {0, {}, kConnect, {}},
                           {0, ConnectAnswer(1, 0), {}, Record(ConnectAnswer(1, 0))},
                           // Split before the check byte: evaluated once, when it arrives.
                           {0, Bytes(seal.begin(), seal.end() - 1), {}, {}},
                           {4000, {seal.back()}, kSealCheck, Record(seal)},
                           // Bytes behind an answer in the same read are dropped with it.
                           {0, with_tail, kSealCheck, Record(seal)},
                           {0, {0x50}, {}, {}},
                       });
  EXPECT_EQ(state_->GetReceiveLength(), 1u);
}

TEST_F(MelagDialogue, WrongFramesAreNeverPassedOnAndTheTimeOutStartsOver) {
  Bytes bad_check = kPing;
  bad_check[2] ^= 0xFF;
  struct Case {
    const char* name;
    Bytes bytes;
  } cases[] = {{"wrong check byte", bad_check},
               {"unknown command", Frame('Z', {})},
               {"no frame start", {0x02, 0x50, 0x50}},
               {"Protocol before any Connect answer", Frame('B', Filled(32, 0))},
               {"noise", Bytes(300, 0x55)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CManagedObjectPtr<CProtocolStateMelag> state = new CProtocolStateMelag;
    StateDriver driver(state.Get());
    RunDialogue(driver, {
                            {0, {}, kConnect, {}},
                            {0, c.bytes, {}, {}},
                            // The bad bytes stay in front: even a valid frame behind them waits.
                            {0, kPing, {}, {}},
                            {5000, {}, {}, {}},
                            // The time-out, which crosses the tick wrap, empties the buffer and connects again.
                            {1, {}, kConnect, {}},
                            {0, kPing, kPing, Record(kPing)},
                        });
  }
}

TEST_F(MelagDialogue, ASealerThatStopsMidFrameGetsConnectAgain) {
  const Bytes protocol = Frame('B', Filled(32, 0x10));
  RunDialogue(driver_, {
                           {0, {}, kConnect, {}},
                           {0, ConnectAnswer(1, 2), {}, Record(ConnectAnswer(1, 2))},
                           {0, Bytes(protocol.begin(), protocol.begin() + 20), {}, {}},
                           {2500, {}, {}, {}},
                           {2500, {}, {}, {}},
                           {1, {}, kConnect, {}},
                           // The rest of the old frame is now noise in front of the next answer.
                           {0, Bytes(protocol.begin() + 20, protocol.end()), {}, {}},
                       });
  EXPECT_EQ(state_->GetDialogueState(), CProtocolStateMelag::StateRequestOut);
}

TEST_F(MelagDialogue, EndlessNoiseKeepsTheBufferBounded) {
  driver_.Feed({});
  for (int i = 0; i < 100; ++i) driver_.Feed(Bytes(4096, 0x01));
  EXPECT_LE(state_->GetReceiveLength(), CProtocolStateMelag::kMaxReceive);
}

}  // namespace
