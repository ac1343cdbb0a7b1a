#include <random>

#include "protocols/profitronic/protocol_profitronic.h"
#include "protocols/profitronic/tests/profitronic_test_support.h"
#include "protocols/testing/component_checks.h"

namespace kelo::profitronic {

using kelo::protocols::CLSID_ComProtocolProfitronic;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using namespace profitronic_test;
using State = CProtocolStateProfitronic;

std::vector<Step> ReadProtocol(const Bytes& protocol, const Bytes& record, ULONGLONG advance_first = 0) {
  std::vector<Step> steps = Join({Read(kAskProtocol1, Slice(protocol, 0, 255)),
                                  Read(kAskProtocol2, Slice(protocol, 255, 81), record)});
  steps[0].advance = advance_first;
  return steps;
}

std::vector<Step> Poll(const Bytes& data, const Bytes& record) { return Read(kAskProcessData, data, record); }
std::vector<Step> Poll(const Bytes& data) { return Read(kAskProcessData, data, Record(6, data)); }

TEST(ProfitronicDialogue, CycleWithItsProtocol) {
  StateDriver driver(new State);
  Bytes protocol = Protocol(true);
  // The record layout, byte for byte.
  Bytes head{0xED, 0xFE, 160, 0, 2, 6};
  Bytes idle = ProcessData(0);
  ASSERT_EQ(Slice(Record(6, idle), 0, 6), head);
  RunSteps(driver, Join({
                  Opening(),
                  Poll(idle),
                  // The cycle starts: its first poll is followed by a protocol read that is dropped.
                  Poll(ProcessData(1)),
                  ReadProtocol(Protocol(false, 9), {}),
                  Poll(ProcessData(2, "  PRG 12 ")),
                  Poll(ProcessData(2, "PRG 12")),
                  // The cycle ends: its protocol is read and handed over.
                  Poll(idle),
                  ReadProtocol(protocol, Record(5, protocol)),
                  Poll(idle),
                  Poll(idle),
              }));
  EXPECT_FALSE(driver.State() == nullptr);
  auto* state = static_cast<State*>(driver.State());
  EXPECT_FALSE(state->GetWorkingSet()->IsProtocolPending());
}

TEST(ProfitronicDialogue, CycleWithoutTextReadsNoProtocol) {
  StateDriver driver(new State);
  RunSteps(driver, Join({Opening(), Poll(ProcessData(1)), ReadProtocol(Protocol(true), {}), Poll(ProcessData(1, " \t")),
                    Poll(ProcessData(0)), Poll(ProcessData(0))}));
}

TEST(ProfitronicDialogue, FailingProtocolIsReadAgainThenReplacedByZeros) {
  StateDriver driver(new State);
  Bytes bad = Protocol(false);
  RunSteps(driver, Join({
                  Opening(),
                  Poll(ProcessData(1)),
                  ReadProtocol(bad, {}),
                  Poll(ProcessData(1, "P")),
                  Poll(ProcessData(0)),
                  // Before the deadline a failed check hands nothing over.
                  ReadProtocol(bad, {}),
                  Poll(ProcessData(0)),
                  ReadProtocol(bad, {}, 299000),
                  Poll(ProcessData(0)),
                  // Five minutes after the cycle's end: 336 zero bytes in its place.
                  ReadProtocol(bad, Record(5, Bytes(336, 0)), 1001),
                  Poll(ProcessData(0)),
                  Poll(ProcessData(0)),
              }));
}

TEST(ProfitronicDialogue, NewCycleWhilePreviousProtocolIsPending) {
  StateDriver driver(new State);
  Bytes bad = Protocol(false), good = Protocol(true, 3);
  Bytes starting = ProcessData(1, "Q");
  Bytes shown = starting;
  shown[3] = 0;  // the new cycle does not show before the old protocol is settled
  RunSteps(driver, Join({
                  Opening(),
                  Poll(ProcessData(1)),
                  ReadProtocol(bad, {}),
                  Poll(ProcessData(2, "P")),
                  Poll(ProcessData(0)),
                  ReadProtocol(bad, {}),
                  Poll(starting, Record(6, shown)),
                  // The old protocol is no longer waited for: one more failed read gives zeros.
                  ReadProtocol(bad, Record(5, Bytes(336, 0))),
                  Poll(starting),
                  ReadProtocol(good, {}),
                  Poll(ProcessData(1, "Q")),
              }));
  // Had the protocol been good, it would have been handed over instead.
  StateDriver second(new State);
  RunSteps(second, Join({Opening(), Poll(ProcessData(1)), ReadProtocol(bad, {}), Poll(ProcessData(2, "P")),
                    Poll(ProcessData(0)), ReadProtocol(bad, {}), Poll(starting, Record(6, shown)),
                    ReadProtocol(good, Record(5, good)), Poll(starting), ReadProtocol(good, {})}));
}

TEST(ProfitronicBlocks, EdgeCasesOfTheDataBlocks) {
  Bytes data = ProcessData(0);
  StateDriver driver(new State);
  Bytes first = Block(Slice(data, 0, 4));
  Bytes wrong = Block(Slice(data, 4, 4));
  wrong.back() ^= 1;
  Bytes long_read = Block(Slice(data, 4, 4));
  long_read.insert(long_read.end(), {0xEE, 0xEE});
  std::vector<Step> steps = Join({
      Opening(),
      {
          {0, {}, kAskProcessData, {}},
          // The status and the first block in one read.
          {0, Bytes{0x00, first[0], first[1], first[2]}, {}, {}},
          {0, Slice(first, 3, 2), kTaken, {}},
          // A wrong check byte is refused and the whole command repeated.
          {0, wrong, kRefused, {}},
      },
      Poll(data),
      {
          {0, {}, kAskProcessData, {}},
          {0, {0x00}, {}, {}},
          {0, first, kTaken, {}},
          // More than a block in one read: 4 data bytes are taken, the rest dropped.
          {0, long_read, kTaken, {}},
      },
  });
  for (size_t at = 8; at < data.size(); at += 4) {
    Bytes part = Slice(data, at, std::min<size_t>(4, data.size() - at));
    steps.push_back({0, Block(part), kTaken, at + 4 >= data.size() ? Record(6, data) : Bytes{}});
  }
  steps.push_back({0, {}, kAskProcessData, {}});
  RunSteps(driver, steps);
}

TEST(ProfitronicStatus, BusyAndErrorStatuses) {
  StateDriver driver(new State);
  RunSteps(driver, Join({
                  Opening(),
                  {
                      {0, {}, kAskProcessData, {}},
                      // Busy: the next process-data command waits 4000 ms, across the tick wrap.
                      {0, {0x01}, {}, {}},
                      {3999, {}, {}, {}},
                      {1, {}, kAskProcessData, {}},
                      // Any other status: reset, then identify again.
                      {0, {0x07}, {}, {}},
                      {0, {}, kReset, {}},
                      {0, {0x01}, {}, {}},
                      {4000, {}, kReset, {}},
                      {0, {0x00}, {}, {}},
                      {0, {}, kIdentify, {}},
                      {0, {0x03}, {}, {}},
                      {0, {}, kIdentify, {}},
                      {0, {0x00}, {}, {}, 0u},
                      {0, Block({1, 2}), kTaken, {}},
                      {0, {}, kEnable, {}},
                      {0, {0x09}, {}, {}},
                      {0, {}, kReset, {}},
                  },
              }));
}

TEST(ProfitronicTiming, TimeOutsAndGivingUp) {
  StateDriver driver(new State);
  std::vector<Step> steps = Opening();
  steps.push_back({0, {}, kAskProcessData, {}});
  for (int retry = 1; retry < 6; ++retry) {
    steps.push_back({5000, {}, {}, {}});
    steps.push_back({1, {}, kAskProcessData, {}});
  }
  // The sixth time-out: link status -1, then identify again.
  steps.push_back({5001, {}, {}, {}, 0xFFFFFFFFu});
  steps.push_back({0, {}, kIdentify, {}});
  RunSteps(driver, steps);
}

TEST(ProfitronicTiming, ControllerSilentInsideAProtocolRead) {
  StateDriver driver(new State);
  Bytes protocol = Protocol(true);
  Bytes data = ProcessData(0);
  std::vector<Step> partial = Read(kAskProtocol2, Slice(protocol, 255, 40));
  std::vector<Step> again = Read(kAskProtocol2, Slice(protocol, 255, 81), Record(5, protocol));
  again.erase(again.begin());
  RunSteps(driver, Join({
                  Opening(),
                  Poll(ProcessData(1)),
                  ReadProtocol(protocol, {}),
                  Poll(ProcessData(1, "P")),
                  Poll(data),
                  Read(kAskProtocol1, Slice(protocol, 0, 255)),
                  partial,
                  {
                      // Each block renews the time-out; without the next one the
                      // second read is asked again from its start.
                      {5000, {}, {}, {}},
                      {1, {}, kAskProtocol2, {}},
                  },
                  again,
                  Poll(data),
              }));
}

TEST(ProfitronicNoise, NoCrashBoundedBufferAndRecovery) {
  std::mt19937 random(5);
  CManagedObjectPtr<State> state = MakeManaged<State>();
  StateDriver driver(state);
  for (int call = 0; call < 5000; ++call) {
    Bytes noise(random() % 8);
    for (BYTE& b : noise) b = static_cast<BYTE>(random() % 3 == 0 ? random() % 3 : random());
    auto a = driver.Feed(noise);
    if (a.result_value.vt == (VT_ARRAY | VT_UI1)) {
      EXPECT_TRUE(a.result.size() == 160 || a.result.size() == 342);
      EXPECT_EQ(a.result.size(), size_t{a.result[2]} | (size_t{a.result[3]} << 8));
    }
    EXPECT_TRUE(a.sent.empty() || a.sent.size() == 1 || a.sent.size() == 5);
    EXPECT_LE(state->GetReceiveLength(), State::kMaxReceive);
    driver.Advance(random() % 1500);
  }
  // A flood during a busy pause stays bounded.
  for (int i = 0; i < 4; ++i) {
    driver.Feed(Bytes(3000, 0x01));
    EXPECT_LE(state->GetReceiveLength(), State::kMaxReceive);
  }
  // Silence until the telegram gives up, then a well-behaved controller is understood.
  bool identified = false;
  for (int i = 0; i < 8 && !identified; ++i) {
    driver.Advance(5001);
    identified = driver.Feed({}).sent == kIdentify;
  }
  ASSERT_TRUE(identified);
  auto accepted = driver.Feed({0x00});
  EXPECT_EQ(accepted.result_value.vt, VT_UI4);
  EXPECT_EQ(accepted.result_value.ulVal, 0u);
}

TEST(ProfitronicComponent, ThroughTheRegistry) {
  kelo::sys::ManualClock clock(100000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  kelo::protocol_testing::CheckProtocolClass({
      .clsid = CLSID_ComProtocolProfitronic,
      .prog_id = u"Quorvane.Kelo.Protocol.Profitronic",
      .versioned_prog_id = u"Quorvane.Kelo.Protocol.Profitronic.1",
      .own_iid = IProtocolProfitronic::kIid,
      .first_request = kIdentify,
  });
}

}  // namespace

}  // namespace kelo::profitronic
