#include "protocols/poll_simple/protocol_state_poll_assistina.h"

#include "protocols/poll_simple/tests/poll_test_support.h"

namespace kelo::poll_simple {

namespace {

using namespace poll_test;

// A frame with its check byte.
Bytes Frame(int command, const Bytes& payload = "") {
  int check = command;
  for (unsigned char c : payload) check ^= c;
  return B({0x58, static_cast<int>(payload.size()), command}) + payload + B({check});
}

const Bytes kConnect = B({0x58, 0x00, 0xFD, 0xFD});
const Bytes kCycleCounter = B({0x58, 0x00, 0x14, 0x14});
const Bytes kAppRun = Frame(0x02);
const Bytes kVersion = Frame(0x1B);
Bytes LogRequest(int index) { return Frame(0x18, B({index >> 8, index & 0xFF})); }

struct Assistina : Driver {
  Assistina() : Driver(CreateState<CProtocolStatePollAssistina>) {}
  void Line(bool active) { Control(CComVariant(1), CComVariant(active ? 1 : 0)); }
  // The event record of a line change reported now.
  static Bytes Event(bool active) {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return Record(2, B({active ? 1 : 0, t.wDay, t.wMonth}) + Little(t.wYear, 2) + B({t.wHour, t.wMinute, t.wSecond}));
  }
};

TEST(Assistina, SilentWithoutTheLine) {
  Assistina d;
  RunDialogue(d, {{0, "", "", ""}, {100, kConnect, "", "", "bytes while idle are dropped"}, {6000, "", "", ""}});
  EXPECT_TRUE(d.State().GetInput().IsEmpty());
  d.Control(CComVariant(2), CComVariant(1));
  RunDialogue(d, {{100, "", "", "", "another hint is not the line"}});
}

TEST(Assistina, LogModeReadsCountersVersionAndTheWholeLog) {
  Assistina d;
  d.Feed("");
  d.Line(true);
  const Bytes mode = B({0x58, 0x01, 0xFD, 0x22, 0xDF});
  const Bytes counter = Frame(0x14, B({0x00, 0x05}));
  const Bytes version = Frame(0x1B, "V1");
  RunDialogue(d, {
                     {100, "", kConnect, Assistina::Event(true), "the line change and the connect together"},
                     {10, mode, kCycleCounter, Record(1, mode), "mode 0x22: the counters"},
                     {10, counter.substr(0, 4), "", "", "check byte missing: incomplete"},
                     {10, counter.substr(4), kVersion, Record(1, counter)},
                     {10, version, LogRequest(0), Record(1, version)},
                 });
  const Bytes entries = Frame(0x18, "ABCDEFGH");
  ASSERT_EQ(LogRequest(4), B({0x58, 0x02, 0x18, 0x00, 0x04, 0x1C}));
  for (int index = 4; index < 0x2000; index += 4) {
    // Line changes midway are recorded; the log read goes on.
    Bytes events;
    if (index == 0x1000 || index == 0x1004) {
      bool active = index == 0x1004;
      d.Line(active);
      events = Assistina::Event(active);
    }
    d.Advance(10);
    Answer a = d.Feed(entries);
    ASSERT_EQ(a.sent, LogRequest(index)) << index;
    ASSERT_EQ(a.result, events + Record(1, entries)) << index;
  }
  RunDialogue(d, {
                     {10, entries, "", Record(1, entries), "the answer to 0x1FFC ends the read"},
                     {6000, "", "", ""},
                 });
  d.Line(true);
  RunDialogue(d, {{100, "", "", "", "the same line state again changes nothing"}});
  d.Line(false);
  RunDialogue(d, {{100, "", "", Assistina::Event(false)}});
  d.Line(true);
  RunDialogue(d, {{100, "", kConnect, Assistina::Event(true), "until the line comes back"}});
}

TEST(Assistina, ApplicationModeAlternatesWithConnect) {
  Assistina d;
  d.Line(true);
  const Bytes mode = Frame(0xFD, B({0x11}));
  const Bytes run = Frame(0x02, B({0x01, 0x02}));
  RunDialogue(d, {
                     {0, "", kConnect, Assistina::Event(true)},
                     {10, mode, kAppRun, Record(1, mode)},
                     {10, run, kConnect, Record(1, run)},
                     {10, mode, kAppRun, Record(1, mode)},
                     {5000, "", "", "", "5000 ms after the request, not more"},
                     {1, "", kAppRun, "", "no answer: the same request"},
                 });
}

TEST(Assistina, InvalidAnswersConnectAgain) {
  const Bytes mode = Frame(0xFD, B({0x22}));
  struct Case {
    const char* name;
    Bytes answer;
  } cases[] = {
      {"wrong start byte", B({0x59, 0x00, 0x14, 0x14})},
      {"wrong command echo", Frame(0x15)},
      {"bad check byte", B({0x58, 0x01, 0x14, 0x07, 0x00})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Assistina d;
    d.Line(true);
    RunDialogue(d, {{0, "", kConnect, Assistina::Event(true)},
                    {10, mode, kCycleCounter, Record(1, mode)},
                    {10, c.answer, kConnect, "", "nothing passed on"}});
    EXPECT_TRUE(d.State().GetInput().IsEmpty());
  }
}

TEST(Assistina, OnlyTheFrameIsPassedOn) {
  Assistina d;
  d.Line(true);
  const Bytes mode = Frame(0xFD, B({0x11}));
  RunDialogue(d, {{0, "", kConnect, Assistina::Event(true)}, {10, mode + "trailing", kAppRun, Record(1, mode)}});
}

}  // namespace

}  // namespace kelo::poll_simple
