#include "protocols/poll_simple/protocol_state_poll_sirona_dac_mk4.h"

#include "protocols/poll_simple/tests/poll_test_support.h"

using kelo::protocols::kTelegramComplete;

namespace kelo::poll_simple {

using kelo::protocols::CBuffer;
using kelo::corelib::CManagedObjectPtr;

namespace {

using namespace poll_test;

// A 64-byte frame: the given bytes, then zeros.
Bytes Frame(const Bytes& head) { return head + Bytes(64 - head.size(), '\0'); }

const Bytes kVersion = Frame(B({0xFF, 0x00, 0x01, 0x00}));
Bytes Subscription(int id, int parameter = 0) {
  return Frame(B({0x00, 0x00, id, 0x00, 0x01, id, parameter & 0xFF, parameter >> 8, 0x01}));
}
const Bytes kInformation = Subscription(0), kHistory1 = Subscription(1), kHistory2 = Subscription(3),
            kStatus = Subscription(2);
Bytes VersionAnswer(int version) { return Frame(B({0xFF, 0x01, 0x00, 0x00, version})); }
const Bytes kConfirmed = Frame(B({0x00, 0x01}));
const Bytes kData = Frame(B({0x00, 0x02, 'd', 'a', 't', 'a'}));

struct Mk4 : Driver {
  Mk4() : Driver(CreateState<CProtocolStatePollSironaDacMk4>) {}
};

TEST(SironaDacMk4, SubscribesThenPassesTheDevicesFrames) {
  Mk4 d;
  ASSERT_EQ(kHistory1.substr(0, 9), B({0x00, 0x00, 0x01, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01}));
  RunDialogue(d, {
                     {0, "", kVersion, ""},
                     {10, VersionAnswer(3), kInformation, Record(0, VersionAnswer(3)), "each new one at once"},
                     {10, kConfirmed, kHistory1, Record(0, kConfirmed)},
                     {10, kConfirmed, kHistory2, Record(0, kConfirmed), "version 3: the second history"},
                     {10, kConfirmed, kStatus, Record(0, kConfirmed)},
                     {10, kConfirmed, "", Record(0, kConfirmed), "nothing due: the device's frames flow"},
                     {500, kData + kData, "", Record(0, kData + kData), "two frames, one record"},
                     {500, kData.substr(0, 40), "", "", "a frame cut by the transport"},
                     {10, kData.substr(40) + kData.substr(0, 10), "", Record(0, kData), "whole frames only"},
                     {10, kData.substr(10), "", Record(0, kData)},
                     {1000, "", "", "", "1000 ms of silence, not more"},
                     {1, "", kVersion, "", "then the version again"},
                     {10, VersionAnswer(3), kInformation, Record(0, VersionAnswer(3))},
                     {10, kConfirmed, "", Record(0, kConfirmed), "the subscriptions are not due yet"},
                 });
}

// A frame the device never finished (it restarted, the link dropped bytes)
// must not shift every frame after it: the silence that ends it drops it.
TEST(SironaDacMk4, UnfinishedFrameDoesNotShiftTheFramesAfterIt) {
  Mk4 d;
  RunDialogue(d, {
                     {0, "", kVersion, ""},
                     {10, VersionAnswer(3), kInformation, Record(0, VersionAnswer(3))},
                     {10, kConfirmed, kHistory1, Record(0, kConfirmed)},
                     {10, kConfirmed, kHistory2, Record(0, kConfirmed)},
                     {10, kConfirmed, kStatus, Record(0, kConfirmed)},
                     {10, kData.substr(0, 10), "", "", "the start of a frame, then nothing"},
                     {1001, "", kVersion, "", "silence: the version again"},
                     {10, VersionAnswer(2), kInformation, Record(0, VersionAnswer(2)), "the answer as sent"},
                     {10, kData, "", Record(0, kData), "and the frames after it whole"},
                 });
  EXPECT_TRUE(d.State().GetInput().IsEmpty());
}

TEST(SironaDacMk4, VersionTwoNeverAsksForTheSecondHistory) {
  Mk4 d;
  RunDialogue(d, {
                     {0, "", kVersion, ""},
                     {10, VersionAnswer(2), kInformation, Record(0, VersionAnswer(2))},
                     {10, kConfirmed, kHistory1, Record(0, kConfirmed)},
                     {10, kConfirmed, kStatus, Record(0, kConfirmed)},
                 });
}

TEST(SironaDacMk4, SilentDeviceIsAskedEveryTwentySeconds) {
  Mk4 d;
  RunDialogue(d, {
                     {0, "", kVersion, ""},
                     {1001, "", "", "", "time-out: the same telegram waits for its pacing"},
                     {18999, "", "", ""},
                     {1, "", kVersion, "", "20 s after the previous request"},
                 });
}

TEST(SironaDacMk4, ParameterHintReachesTheSubscriptions) {
  struct Case {
    CComVariant in;
    int parameter;
  } cases[] = {{CComVariant(300), 300}, {CComVariant(-1), 0}, {CComVariant(70000), 0}, {CComVariant("x"), 0}};
  for (const Case& c : cases) {
    Mk4 d;
    d.Control(CComVariant(2), c.in);
    d.Control(CComVariant(1), CComVariant(5));  // another hint changes nothing
    RunDialogue(d, {
                       {0, "", kVersion, ""},
                       {10, VersionAnswer(3), Subscription(0, c.parameter), Record(0, VersionAnswer(3))},
                   });
    EXPECT_EQ(static_cast<CProtocolStatePollSironaDacMk4&>(d.State()).GetParameter(), c.parameter);
  }
  ASSERT_EQ(Subscription(1, 300).substr(6, 2), B({0x2C, 0x01}));
}

TEST(SironaDacMk4, SubscriptionIsDueAfterTwentyWholeSeconds) {
  kelo::sys::ManualClock clock(1000, Driver::kUtcStart);
  kelo::sys::ScopedClockOverride over(clock);
  CManagedObjectPtr<CTelegramPollSironaDacMk4Subscription> history = new CTelegramPollSironaDacMk4SubscriptionMachineHistory01;
  EXPECT_TRUE(history->IsDue()) << "never subscribed";
  history->GetRequest();
  EXPECT_FALSE(history->IsDue());
  clock.Advance(15000);
  CBuffer confirmation;
  confirmation.Append(kConfirmed.data(), 64);
  EXPECT_EQ(history->GetState(confirmation), kTelegramComplete);
  clock.Advance(19999);
  EXPECT_FALSE(history->IsDue()) << "confirmed 19 s ago";
  clock.Advance(1);
  EXPECT_TRUE(history->IsDue()) << "confirmed 20 s ago";
}

TEST(SironaDacMk4, FloodStaysBounded) {
  Mk4 d;
  d.Feed("");
  size_t passed = 0;
  for (int i = 0; i < 100; ++i) {
    d.Advance(10);
    passed += d.Feed(Bytes(1000, 'x')).result.size();
    EXPECT_LT(d.State().GetInput().GetLength(), 64u);
  }
  EXPECT_EQ(passed, 100000 / 64 * 64 + 100 * 6) << "every whole frame, one record per read";
}

}  // namespace

}  // namespace kelo::poll_simple
