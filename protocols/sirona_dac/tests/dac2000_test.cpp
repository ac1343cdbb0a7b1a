/*
 * Drives the state of the 2000 class against a simulated unit on a controlled clock and checks
 * requests, records and timing. RunDialogue plays steps of elapsed milliseconds, bytes received,
 * request expected and record expected; Converse lets the table unit answer for a number of calls
 * and collects what came out. Between them the tests cover a full pass over the address table, the
 * exact record bytes, failed and missing answers, the receive limit, the start tick and the COM
 * class.
 */
#include <vector>

#include "platform/com/class_factory.h"
#include "protocols/sirona_dac/protocol_sirona_dac.h"
#include "protocols/sirona_dac/protocol_state_dac.h"
#include "protocols/sirona_dac/tests/dac_test_support.h"

namespace kelo::sirona_dac {

using kelo::protocols::CLSID_ComProtocolDac2000;
using kelo::protocols::IProtocol;

namespace {

using namespace dac_test;

// The high byte of the address goes first: 0x650A becomes 65 0A 00 00 with the check byte 6F.
Bytes Request(WORD address) { return Telegram(static_cast<BYTE>(address >> 8), static_cast<BYTE>(address)); }

// The order is part of the expectation: a pass asks these eleven addresses in turn, and the answer
// to the last one completes the record.
const std::vector<WORD> kTable{0x650A, 0x650B, 0x6514, 0x6515, 0x6516, 0x6517,
                               0x6518, 0x6519, 0x7300, 0x3000, 0x2C00};

// Serial bytes 0x39 and 0x05; counters 12345, 0 and 300; state 4 with
// program 7; temperature raw 410 (100.0); pressure raw 6400 (100.00).
TableUnit Unit2000() {
  TableUnit unit;
  auto set = [&unit](WORD address, BYTE b1, BYTE b2, BYTE b3) {
    unit.Set(static_cast<BYTE>(address >> 8), static_cast<BYTE>(address), b1, b2, b3);
  };
  set(0x650A, 0, 0, 0x39);
  set(0x650B, 0, 0, 0x05);
  set(0x6514, 0, 0, 0x39);
  set(0x6515, 0, 0, 0x30);
  set(0x6516, 0, 0, 0x00);
  set(0x6517, 0, 0, 0x00);
  set(0x6518, 0, 0, 0x2C);
  set(0x6519, 0, 0, 0x01);
  set(0x7300, 0x04, 0x07, 0);
  set(0x3000, 0x9A, 0x01, 0);
  set(0x2C00, 0x00, 0x19, 0);
  return unit;
}

// The cycles are the sum of the three counters, 12345 + 0 + 300. The serial takes its low byte
// from 0x650A and its high byte from 0x650B.
const ProcessFields kPass{.variant = 3, .temperature = 1000, .pressure = 10000, .cycles = 12645, .program = 7,
                          .serial = 0x0539, .state = 0x04};

std::vector<Bytes> Requests(std::vector<WORD> addresses) {
  std::vector<Bytes> out;
  for (WORD a : addresses) out.push_back(Request(a));
  return out;
}

TEST(SironaDac2000, PassOverTheTableGivesOneRecordThenStartsAgain) {
  TableUnit unit = Unit2000();
  Driver driver(new CProtocolStateDac2000);
  RunDialogue(driver, {
                          {0, {}, {0x65, 0x0A, 0x00, 0x00, 0x6F}, {}},
                          // Inside the pause after the request the answer is kept, not looked at.
                          {10, unit.Answer(Request(0x650A)), {}, {}},
                          {79, {}, {}, {}},
                          {1, {}, Request(0x650B), {}},
                          {90, unit.Answer(Request(0x650B)), Request(0x6514), {}},
                      });
  // Nine answers are left, from 0x6514 to 0x2C00, but they bring eight requests: the call that
  // delivers the record asks nothing.
  Transcript pass = Converse(driver, unit, 9, 90, Request(0x6514));
  EXPECT_EQ(pass.requests, Requests({0x6515, 0x6516, 0x6517, 0x6518, 0x6519, 0x7300, 0x3000, 0x2C00}));
  ASSERT_EQ(pass.records.size(), 1u);
  EXPECT_EQ(pass.records[0], Stamped(Process(kPass), StampNow()));
  // The next pass begins with the next call; its record holds its own values only.
  unit.Set(0x73, 0x00, 0x03, 0x00, 0);
  // Twelve calls make a whole pass: one that just asks, then eleven with answers.
  Transcript rest = Converse(driver, unit, 12, 90);
  EXPECT_EQ(rest.requests, Requests(kTable));
  ASSERT_EQ(rest.records.size(), 1u);
  ProcessFields idle = kPass;
  // Program 0 in this record shows that the 7 of the pass before was not kept.
  idle.state = 3, idle.program = 0;
  EXPECT_EQ(rest.records[0], Stamped(Process(idle), StampNow()));
}

TEST(SironaDac2000, RecordByteForByte) {
  TableUnit unit = Unit2000();
  Driver driver(new CProtocolStateDac2000, 1000000);
  Transcript pass = Converse(driver, unit, 12, 90);
  ASSERT_EQ(pass.records.size(), 1u);
  // The temperature 03 E8 and the pressure 27 10 have their high byte first. The cycles 2D 1A 01
  // are two-digit steps, lowest first: 45 + 26 × 100 + 1 × 10000 is 12645.
  EXPECT_EQ(pass.records[0],
            (Bytes{0xED, 0xFE, 0x25, 0x00, 0x01, 0x0C, 0x87, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x03, 0xE8, 0x00, 0x00,
                   0x00, 0x00, 0x27, 0x10, 0x07, 0x00, 0x2D, 0x1A, 0x01, 0x00, 0x00, 0x00, 0x39, 0x05, 0x00, 0x04, 0x00, 0x5B}));
}

TEST(SironaDac2000, FailedAnswersGoRawToTheParserAndSilenceIsAskedAgain) {
  TableUnit unit = Unit2000();
  Driver driver(new CProtocolStateDac2000, 1000000);
  // The check byte is right here, so the first byte alone makes it fail.
  Bytes wrongEcho = Telegram(0x66, 0, 0, 0x39);
  Bytes wrongCheck = unit.Answer(Request(0x650A));
  wrongCheck[4] ^= 0x80;
  Bytes wrongCheckAndMore = Concat(wrongCheck, {0x01, 0x02});
  RunDialogue(driver, {
                          {0, {}, Request(0x650A), {}},
                          {90, wrongEcho, {}, Message(wrongEcho)},
                          {0, {}, Request(0x650A), {}},  // at once, the same address
                          {90, wrongCheckAndMore, {}, Message(wrongCheckAndMore)},
                          {0, {}, Request(0x650A), {}},
                          {90, {0x65, 0x00}, {}, {}},  // short, then silence
                          {5910, {}, {}, {}},          // 6000 ms since the request, not more
                          {1, {}, Request(0x650A), {}},
                          {90, Concat(unit.Answer(Request(0x650A)), {0xAA}), Request(0x650B), {}},  // the extra byte goes
                      });
  // The bad answer to 0x650B left the serial byte of 0x650A in the pass.
  Bytes bad{0x65, 0, 0x05, 0x00, 0x00};
  RunDialogue(driver, {{90, bad, {}, Message(bad)}, {0, {}, Request(0x650B), {}}});
  // Ten calls finish the pass from 0x650B on; starting over at 0x650A would take more.
  Transcript rest = Converse(driver, unit, 10, 90, Request(0x650B));
  ASSERT_EQ(rest.records.size(), 1u);
  EXPECT_EQ(rest.records[0], Stamped(Process(kPass), StampNow()));
}

TEST(SironaDac2000, WhatArrivesDuringThePauseIsBounded) {
  Driver driver(new CProtocolStateDac2000, 1000000);
  driver.Feed({});
  Bytes chunk(4096, 0x42);
  // No time passes between the chunks, so all 20480 bytes arrive within the pause; the test needs
  // kMaxReceive to be no larger than that.
  for (int i = 0; i < 5; ++i) driver.Feed(chunk);
  auto* state = static_cast<CProtocolStateDac*>(driver.State());
  EXPECT_EQ(state->GetBuffer().GetLength(), CProtocolStateDac::kMaxReceive);
  // Once the pause is over, the kept bytes fail as an answer and leave in one message, which
  // empties the buffer.
  driver.Advance(90);
  Driver::Answer a = driver.Feed({});
  EXPECT_EQ(a.record, Stamped(Message(Bytes(CProtocolStateDac::kMaxReceive, 0x42)), StampNow()));
  EXPECT_EQ(state->GetBuffer().GetLength(), 0u);
}

TEST(SironaDac2000, FirstRequestLeavesAtOnceWhateverTheTick) {
  // Tick 0 must not pass for a request just sent, and the last start crosses the 32-bit limit
  // after 11 ms, inside the pause.
  for (ULONGLONG start : {0ull, 1000ull, 0xFFFFFFFFull - 10}) {
    SCOPED_TRACE(start);
    Driver driver(new CProtocolStateDac2000, start);
    RunDialogue(driver, {{0, {}, Request(0x650A), {}}, {90, {}, {}, {}}, {5910, {}, {}, {}}, {1, {}, Request(0x650A), {}}});
  }
}

TEST(SironaDac2000, ComClassAnswersAsAProtocol) {
  // The clock and its override come before the protocol, so they are in place when it is created
  // and outlive it.
  kelo::sys::ManualClock clock(1000000, 0);
  kelo::sys::ScopedClockOverride over(clock);
  CComPtr<IProtocol> protocol;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComProtocolDac2000, protocol), S_OK);
  EXPECT_EQ(protocol->SetStationAddress(nullptr), E_NOTIMPL);
  CComVariant empty, out, result;
  ASSERT_EQ(protocol->Process(empty, &out, &result), S_OK);
  EXPECT_EQ(BytesOf(out), (Bytes{0x65, 0x0A, 0x00, 0x00, 0x6F}));
}

}  // namespace

}  // namespace kelo::sirona_dac
