/*
 * Runs the client's requests over a real connection to a scripted peer on 127.0.0.1. A test starts
 * a ControllerPeer with a scenario name, connects through ConnectTo, and compares the answers with
 * fixed values. Some tests also read the peer's capture file, which shows what arrived at the
 * other side. Where the peer stays silent, a replaced clock lets the wait run out quickly, so the
 * override must be in place before the request starts and last until it ends.
 */
#include "programs/keloassign/core/controller_connection.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "programs/keloassign/core/client_log.h"
#include "programs/keloassign/core/testing/controller_peer.h"
#include "programs/keloassign/core/tests/shared_clock.h"
#include "platform/sys/clock.h"

namespace kelo::assign {
namespace {

using kelo::controller::kCheckAssignment;
using kelo::controller::kCheckUsage;
using kelo::controller::kSendVersion;
using kelo::controller::kWebServiceAccount;

const Bytes& kKey = test_peer::kPeerKey;
using test_peer::ControllerPeer;
using test_peer::Hex;

// Every reading of the clock moves it a second on, so a wait of 5 s runs out
// after a few polls.
class RacingClock : public kelo::sys::Clock {
 public:
  // The first reading is 1000. now_ is a plain integer without a lock, unlike the atomic in
  // SharedClock.
  ULONGLONG MonotonicMilliseconds() override { return now_ += 1000; }
  ULONGLONG UtcFileTime() override { return 0; }

 private:
  ULONGLONG now_ = 0;
};

// A failed connect is reported with EXPECT, because gtest's ASSERT macros can't be used in a
// function that returns a value. The caller therefore gets null and has to stop by itself before
// using the pointer.
std::unique_ptr<ControllerConnection> ConnectTo(const ControllerPeer& peer, const Bytes& key = kKey) {
  std::string reason;
  auto connection = ControllerConnection::Connect("127.0.0.1", peer.Port(), key, kConnectWaitMs, reason);
  EXPECT_TRUE(connection) << reason;
  return connection;
}

TEST(ControllerConnectionTest, ChecksAndAccountGoOutAsTheControllerReadsThem) {
  ControllerPeer peer("normal", kKey);
  auto connection = ConnectTo(peer);
  ASSERT_TRUE(connection);
  const CheckAnswer usage = RunCheck(connection.get(), kCheckUsage, u"FMT_KELO\u0003C123");
  EXPECT_EQ(usage.result, CheckResult::kPassed);
  EXPECT_EQ(usage.reply, u"12345");
  EXPECT_EQ(RunCheck(connection.get(), kCheckAssignment, u"X").result, CheckResult::kNotAssigned);
  ServiceAccount account;
  EXPECT_EQ(FetchServiceAccount(connection.get(), account), 0);
  EXPECT_EQ(account.user, u"svc");
  EXPECT_EQ(account.credential, u"secret");
  // The capture is compared only after the peer has written c7, the line of the last request.
  // Reading it sooner could miss lines still on their way.
  connection.reset();
  ControllerPeer::WaitForLine(peer.capture_file(), "c7");
  // Lines stand in the order the peer wrote them. The two checks carry a framed text, while the
  // account request is the lone code byte c7 (199).
  const std::vector<std::string> expected = {
      "checked", Hex(RequestBytes(kCheckUsage, u"FMT_KELO\u0003C123")), Hex(RequestBytes(kCheckAssignment, u"X")),
      "c7"};
  EXPECT_EQ(peer.Captured(), expected);
}

TEST(ControllerConnectionTest, TheOfferedVersionIsTheAnswersFirstSixCharacters) {
  ControllerPeer peer("normal", kKey);
  auto connection = ConnectTo(peer);
  ASSERT_TRUE(connection);
  const VersionOffer offer = FetchOfferedVersion(connection.get());
  EXPECT_EQ(offer.result, 0);
  EXPECT_EQ(offer.version, std::optional<std::u16string>(u"1.6.60"));
  connection.reset();
  ControllerPeer::WaitForLine(peer.capture_file(), "1a");
  EXPECT_EQ(peer.Captured(), (std::vector<std::string>{"checked", "1a"}));

  ControllerPeer silent("silence", kKey);
  auto quiet = ConnectTo(silent);
  ASSERT_TRUE(quiet);
  RacingClock clock;
  kelo::sys::ScopedClockOverride fast_clock(clock);
  const VersionOffer none = FetchOfferedVersion(quiet.get());
  // Silence still gives result 0, and only the empty version tells that nothing was offered. A
  // null connection gives 3, so a caller has to look at both fields.
  EXPECT_EQ(none.result, 0);
  EXPECT_EQ(none.version, std::nullopt);
  EXPECT_EQ(FetchOfferedVersion(nullptr).result, 3);
}

TEST(ControllerConnectionTest, AWrongClientCheckIsRefused) {
  ControllerPeer peer("normal", kKey);
  // Connecting succeeds even with the wrong key. The refusal shows up only in the first request,
  // which is why the pointer is asserted here and the result further down.
  auto connection = ConnectTo(peer, Bytes(32, 0x11));
  ASSERT_TRUE(connection);
  // The capture has to exist before RunCheck, since the reason is logged during that call.
  ScopedClientLogCapture log;
  EXPECT_EQ(RunCheck(connection.get(), kCheckUsage, u"X").result, CheckResult::kNotConnected);
  // Refused, or closed before the request went out.
  EXPECT_TRUE(log.Holds("request 190: ")) << ::testing::PrintToString(log.Lines());
  EXPECT_EQ(ControllerPeer::WaitForLine(peer.capture_file(), "refused"), "refused\n");
}

TEST(ControllerConnectionTest, FailedAnswersAreNeverAPass) {
  const struct {
    const char* scenario;
    RequestOutcome::Kind kind;
  } cases[] = {
      {"silence", RequestOutcome::Kind::kSilence},
      {"oversized", RequestOutcome::Kind::kTooLong},
      {"truncated", RequestOutcome::Kind::kNotConnected},
      {"drop", RequestOutcome::Kind::kNotConnected},
  };
  for (const auto& c : cases) {
    ControllerPeer peer(c.scenario, kKey);
    auto connection = ConnectTo(peer);
    ASSERT_TRUE(connection) << c.scenario;
    RacingClock clock;
    kelo::sys::ScopedClockOverride fast_clock(clock);
    // Request tells the kinds of failure apart, while RunCheck below turns all four scenarios into
    // kNotConnected and leaves the difference to the log.
    const RequestOutcome outcome = connection->Request(kCheckUsage, u"X", kCheckAnswerLimit, kCheckWaitMs);
    EXPECT_EQ(outcome.kind, c.kind) << c.scenario << ": " << outcome.reason;
    EXPECT_FALSE(outcome.reason.empty()) << c.scenario;
    ScopedClientLogCapture log;
    // This is a second request on a connection whose first one already failed, and it must not
    // pass either.
    EXPECT_EQ(RunCheck(connection.get(), kCheckUsage, u"X").result, CheckResult::kNotConnected) << c.scenario;
    EXPECT_TRUE(log.Holds("request 190: ")) << c.scenario;
  }
  EXPECT_EQ(RunCheck(nullptr, kCheckUsage, u"X").result, CheckResult::kNotConnected);
  ServiceAccount account{u"kept", u"kept"};
  EXPECT_EQ(FetchServiceAccount(nullptr, account), 3);
}

TEST(ControllerConnectionTest, SilenceAnswersNotConnectedAfterFiveSeconds) {
  for (const std::uint8_t code : {kCheckUsage, kCheckAssignment}) {
    ControllerPeer peer("silence", kKey);
    auto connection = ConnectTo(peer);
    ASSERT_TRUE(connection);
    test_clock::SharedClock clock;
    kelo::sys::ScopedClockOverride test_clock(clock);
    // RunCheck blocks until the clock has moved far enough, so it runs on its own thread while
    // this one moves the clock. The future is declared after the clock and the connection, so its
    // destructor waits for the task before they go.
    std::future<CheckAnswer> answer =
        std::async(std::launch::async, [&] { return RunCheck(connection.get(), code, u"FMT_KELO\u0003C123"); });
    const ULONGLONG advanced = test_clock::AdvanceUntilReady(clock, answer, 250);
    // The lower bound catches a check that gives up early. The upper one leaves room for steps
    // made before the thread first read the clock: with a wait of 5000 ms, 20 steps of 250 are the
    // least, and 40 are too many.
    EXPECT_GE(advanced, kCheckWaitMs) << int{code};
    EXPECT_LT(advanced, 2 * kCheckWaitMs) << int{code};
    const CheckAnswer silent = answer.get();
    EXPECT_EQ(silent.result, CheckResult::kNotConnected) << int{code};
    EXPECT_EQ(silent.reply, u"") << int{code};
  }
}

TEST(ControllerConnectionTest, ALateAnswerIsDrainedBeforeTheNextRequest) {
  ControllerPeer peer("late", kKey);
  auto connection = ConnectTo(peer);
  ASSERT_TRUE(connection);
  {
    // The inner block ends the override, so the second request doesn't run out on the racing
    // clock.
    RacingClock clock;
    kelo::sys::ScopedClockOverride fast_clock(clock);
    EXPECT_EQ(connection->Request(kCheckUsage, u"first", kCheckAnswerLimit, kCheckWaitMs).kind,
              RequestOutcome::Kind::kSilence);
  }
  // The stale answer must have been sent before the second request starts. Otherwise there might
  // be nothing to drain yet, and the test would depend on timing.
  ControllerPeer::WaitForLine(peer.capture_file(), "late-sent");
  const CheckAnswer second = RunCheck(connection.get(), kCheckUsage, u"second");
  EXPECT_EQ(second.result, CheckResult::kPassed);
  EXPECT_EQ(second.reply, u"12345");
}

}  // namespace
}  // namespace kelo::assign
