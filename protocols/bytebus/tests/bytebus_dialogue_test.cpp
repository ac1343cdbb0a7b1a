#include "protocols/bytebus/tests/bytebus_test_support.h"

using kelo::bytebus::CProtocolStateByteBus;
using kelo::bytebus::CWorkingSet;

namespace {

using namespace bytebus_test;
using State = CProtocolStateByteBus;

Bytes LogInfo(size_t length, WORD size_at_42, WORD size_at_52) {
  Bytes info(length, 0);
  info[0] = 0x81;
  if (length > 43) info[42] = static_cast<BYTE>(size_at_42 >> 8), info[43] = static_cast<BYTE>(size_at_42);
  if (length > 53) info[52] = static_cast<BYTE>(size_at_52 >> 8), info[53] = static_cast<BYTE>(size_at_52);
  return info;
}

TEST(ByteBusDialogue, ProcessLogTransfer) {
  Link link(State::ModeProcessLog);
  Bytes info81 = LogInfo(44, 5, 0);
  RunSteps(link, {
                {0, {}, kSnrm, {}},
                {0, kUa, {0x01, 0x10, 0x80}, {}},
                // Not ready: the RR waits out the delay, which straddles the 32-bit tick wrap.
                {0, Info(1, {0x80, 0x00}), {}, {}},
                {600, {}, {}, {}},
                {401, {}, Rr(1), {}},
                {0, Rr(1), {0x01, 0x32, 0x80}, {}},
                {0, Info(2, {0x80, 0x01}), Rr(2), {}},
                {0, Rr(2), {0x01, 0x54, 0x81}, {}},
                {0, Info(3, info81), Rr(3), info81},
                {0, Rr(3), {0x01, 0x76, 0x82, 0x00, 0x00}, {}},
                {0, Info(4, {0x82, 0x00, 0x03, 'a', 'b', 'c'}), Rr(4), {0x82, 0x00, 0x03, 'a', 'b', 'c'}},
                {0, Rr(4), {0x01, 0x98, 0x82, 0x00, 0x03}, {}},
                {0, Info(5, {0x82, 0x00, 0x02, 0x10, 0x03}), Rr(5), {0x82, 0x00, 0x02, 0x10, 0x03}},
                {0, Rr(5), {0x01, 0xBA, 0x83}, {}},
                {0, Info(6, {0x83}), Rr(6), {0x83}},
                {0, Rr(6), kDisc, {}},
                {0, kUa, kSnrm, {}},  // the next connection
                {0, kUa, {0x01, 0x10, 0x80}, {}},
            });
}

TEST(ByteBusDialogue, RecordHeadIsMagicLengthAndTwoOnes) {
  Link link(State::ModeProcessLog);
  link.Feed({});
  link.Feed(kUa);
  link.Feed(Info(1, {0x80, 0x01}));
  link.Feed(Rr(1));
  Answer a = link.Feed(Info(2, {0x81, 0x10, 0x02}));
  EXPECT_EQ(a.record, (Bytes{0xED, 0xFE, 0x09, 0x00, 0x01, 0x01, 0x81, 0x10, 0x02}));
}

TEST(ByteBusDialogue, LogSizeComesFromTheLongestLayoutPresent) {
  struct Case {
    size_t length;
    WORD expected;
  } cases[] = {{54, 0x0203}, {53, 0x0101}, {44, 0x0101}, {43, 0}, {1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    Link link(State::ModeProcessLog);
    for (const Bytes& in : {Bytes{}, kUa, Info(1, {0x80, 0x01}), Rr(1)}) link.Feed(in);
    link.Feed(Info(2, LogInfo(c.length, 0x0101, 0x0203)));
    EXPECT_EQ(link.State().GetWorkingSet().GetSize(), c.expected);
    EXPECT_EQ(link.State().GetPendingCommand(), State::GetProcessLog);
    link.Feed(Rr(2));
    // With a size of 0 the first block already completes the log.
    link.Feed(Info(3, {0x82, 0x00, 0x01, 'x'}));
    EXPECT_EQ(link.State().GetPendingCommand(), c.expected <= 1 ? State::SetProcessLogReaded : State::GetProcessLog);
  }
}

TEST(ByteBusDialogue, PrinterHistoryThenProcessWithReport) {
  Link link(State::ModeProcessStart);
  const Bytes part1{0x74, 0x00, 0x03, 0x05, 'A', 'B', 'C'}, part2{0x74, 0x00, 0x02, 0x05, 'D', 'E'};
  const Bytes second{0x74, 0x00, 0x01, 0x01, 'Z'}, last{0x74, 0x00, 0x01, 0x01, 'Q'};
  Bytes start_info(46, 0);
  start_info[0] = 0x71;
  RunSteps(link, {
                {0, {}, kSnrm, {}},
                {0, kUa, {0x01, 0x10, 0x75}, {}},
                {0, Info(1, {0x75, 0x02}), Rr(1), {}},
                {0, Rr(1), {0x01, 0x32, 0x74, 0x00, 0x00}, {}},
                {0, Info(2, part1), Rr(2), {}},
                {0, Rr(2), {0x01, 0x54, 0x74, 0x00, 0x03}, {}},
                {0, Info(3, part2), Rr(3), {}},
                {0, Rr(3), {0x01, 0x76, 0x76}, {}},
                {0, Info(4, {0x76}), Rr(4), {}},
                {0, Rr(4), {0x01, 0x98, 0x74, 0x00, 0x00}, {}},
                // Both reports reach the parser in the order they were fetched, the first with the summed item count.
                {0, Info(5, second), Rr(5), {0x74, 0x00, 0x05, 0x05, 'A', 'B', 'C', 'D', 'E'}},
                {0, {}, {}, second},
                {0, Rr(5), kDisc, {}},
                {0, kUa, kSnrm, {}},
                {0, kUa, {0x01, 0x10, 0x70}, {}},
                {0, Info(1, {0x70, 0x01}), {}, {0x70, 0x01}},  // not started: asked again after a second
                {1001, {}, Rr(1), {}},
                {0, Rr(1), {0x01, 0x32, 0x70}, {}},
                {0, Info(2, {0x70, 0x00}), Rr(2), {0x70, 0x00}},
                {0, Rr(2), {0x01, 0x54, 0x71}, {}},
                {0, Info(3, start_info), Rr(3), start_info},
                {0, Rr(3), {0x01, 0x76, 0x73, 0x00, 0x00}, {}},
                {0, Info(4, {0x73, 0x00, 0x02, 0x00, 'x', 'y'}), Rr(4), {0x73, 0x00, 0x02, 0x00, 'x', 'y'}},
                {0, Rr(4), {0x01, 0x98, 0x73, 0x00, 0x02}, {}},
                {0, Info(5, {0x73, 0x00, 0x00, 0x00}), {}, {}},  // running, nothing new: a second's pause
                {1001, {}, Rr(5), {}},
                {0, Rr(5), {0x01, 0xBA, 0x73, 0x00, 0x02}, {}},
                {0, Info(5, {0x73, 0x00, 0x00, 0x01}), Rr(5), {0x73, 0x00, 0x00, 0x01}},  // stopped: delivered though empty
                {0, Rr(5), {0x01, 0xBA, 0x72}, {}},
                {0, Info(6, {0x72, 0x07}), Rr(6), {0x72, 0x07}},
                {0, Rr(6), {0x01, 0xDC, 0x83}, {}},
                {0, Info(7, {0x83}), Rr(7), {0x83}},
                {0, Rr(7), {0x01, 0xFE, 0x74, 0x00, 0x00}, {}},
                {0, Info(0, last), Rr(0), last},
                {0, Rr(0), kDisc, {}},
                {0, kUa, kSnrm, {}},
                {0, kUa, {0x01, 0x10, 0x70}, {}},
            });
  EXPECT_TRUE(link.State().GetWorkingSet().IsQueueEmpty());
}

TEST(ByteBusDialogue, SupervisoryAndUnnumberedAnswers) {
  // Each case: connected with 0x80 (or 0x75) outstanding, then the device's frame.
  struct Case {
    const char* name;
    LONG mode;
    Bytes device;
    ULONGLONG wait;  // before the next frame goes out
    Bytes next;
    DWORD state;
  } cases[] = {
      {"REJ of 0x80: RR after the pause", State::ModeProcessLog, {0x01, 0x15}, 1001, Rr(0), 3},
      {"REJ of 0x75: RR then DISC", State::ModeProcessStart, {0x01, 0x15}, 0, Rr(0), 2},
      {"RNR clears the wait", State::ModeProcessLog, {0x01, 0x19}, 0, {0x01, 0x10, 0x80}, 3},
      {"FRMR: a pause, then the command again", State::ModeProcessLog, {0x01, 0x97}, 1001, {0x01, 0x10, 0x80}, 3},
      {"UA while connected restarts the link", State::ModeProcessLog, kUa, 0, kSnrm, 1},
      {"DISC from the device", State::ModeProcessLog, kDisc, 0, kSnrm, 1},
      {"SNRM from the device", State::ModeProcessLog, kSnrm, 0, kSnrm, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Link link(c.mode);
    link.Feed({});
    link.Feed(kUa);
    Answer a = link.Feed(c.device);
    if (c.wait != 0) {
      EXPECT_TRUE(a.sent.empty());
      link.Advance(c.wait - 1);
      EXPECT_TRUE(link.Feed({}).sent.empty());
      link.Advance(1);
      a = link.Feed({});
    }
    EXPECT_EQ(a.sent, c.next);
    EXPECT_EQ(link.StateNumber(), c.state);
  }
  // After REJ of 0x80 and the device's RR the same command goes out again.
  Link link(State::ModeProcessLog);
  RunSteps(link, {{0, {}, kSnrm, {}}, {0, kUa, {0x01, 0x10, 0x80}, {}}, {0, {0x01, 0x15}, {}, {}},
             {1001, {}, Rr(0), {}}, {0, Rr(0), {0x01, 0x10, 0x80}, {}}});
}

TEST(ByteBusDialogue, ReportItemCountThatWouldWrapStartsANewReport) {
  CWorkingSet ws;
  ws.AppendReportPart(Bytes{0x74, 0xFF, 0xF0, 0x09, 'a'});
  ws.AppendReportPart(Bytes{0x74, 0x00, 0x20, 0x09, 'b'});
  ws.FinishReport();
  EXPECT_EQ(ws.PopReport(), (Bytes{0x74, 0xFF, 0xF0, 0x09, 'a'}));
  EXPECT_EQ(ws.PopReport(), (Bytes{0x74, 0x00, 0x20, 0x09, 'b'}));
  ws.AddOffset(0xFFF0);
  ws.AddOffset(0x20);
  EXPECT_EQ(ws.GetOffset(), 0xFFFF);  // held at the top, never back to a small offset
}

}  // namespace
