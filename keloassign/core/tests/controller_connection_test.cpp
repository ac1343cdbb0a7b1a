/*
 * Tests the controller connection against a separate Python process that plays the controller.
 * Each Peer starts the script with a scenario name and a key, and learns its port and what it
 * received from two files the script writes. The tests connect over loopback, send requests and
 * compare the outcomes, in some cases also the captured lines. Because the peer writes on its own
 * time, a test waits for a marker line before it relies on the capture. Where a timeout is wanted,
 * RacingClock makes it pass without the real wait.
 */
#include "keloassign/core/controller_connection.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/sys/clock.h"

namespace kelo::assign {
namespace {

using kelo::controller::kCheckAssignment;
using kelo::controller::kCheckUsage;
using kelo::controller::kWebServiceAccount;

// Both sides use this key by default; the refusal test gives only the client another one, so that
// the two disagree.
const Bytes kKey(32, 0x5A);

// Every reading of the clock moves it a second on, so a wait of 5 s runs out
// after a few polls.
class RacingClock : public kelo::sys::Clock {
 public:
  ULONGLONG MonotonicMilliseconds() override { return now_ += 1000; }
  ULONGLONG UtcFileTime() override { return 0; }

 private:
  ULONGLONG now_ = 0;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The controller peer of one test: started on construction, ended with it.
class Peer {
 public:
  Peer(const std::string& scenario, const Bytes& key) {
    // Process id and scenario keep test processes running side by side apart. Two tests with the
    // same scenario share the names, which works because they run one after the other.
    const std::string base = ::testing::TempDir() + "/keloassign_peer_" + std::to_string(::getpid()) + "_" + scenario;
    port_file_ = base + ".port";
    capture_file_ = base + ".capture";
    // A port file left from an earlier run would make Port() return a dead port before the new
    // peer is listening.
    std::remove(port_file_.c_str());
    std::remove(capture_file_.c_str());
    std::string key_hex;
    for (std::uint8_t b : key) {
      static const char kDigits[] = "0123456789abcdef";
      // High half first, so 0x5A becomes "5a".
      key_hex += kDigits[b >> 4];
      key_hex += kDigits[b & 15];
    }
    std::vector<std::string> arguments = {"python3", std::string(KELO_SOURCE_DIR) + "/keloassign/testing/controller_peer.py",
                                          port_file_, capture_file_, scenario, key_hex};
    pid_ = ::fork();
    // The child turns into the Python process. If that fails, _exit ends it at once with 127,
    // without running the test program's exit handlers or flushing its copied buffers.
    if (pid_ == 0) {
      std::vector<char*> raw;
      for (std::string& argument : arguments) raw.push_back(argument.data());
      // execvp finds the end of the argument list by this null pointer.
      raw.push_back(nullptr);
      ::execvp("python3", raw.data());
      ::_exit(127);
    }
  }
  ~Peer() {
    ::kill(pid_, SIGTERM);
    // Waiting reaps the child and makes sure it has stopped writing before its files are removed.
    int status = 0;
    ::waitpid(pid_, &status, 0);
    std::remove(port_file_.c_str());
    std::remove(capture_file_.c_str());
  }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  // Waits for the file the peer writes once listening.
  int Port() const { return std::stoi(WaitForLine(port_file_, "")); }
  // Reads the file as it stands now; wait for the last expected line first, or the list may be
  // short.
  std::vector<std::string> Captured() const {
    std::vector<std::string> lines;
    std::istringstream text(ReadAll(capture_file_));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }
  // The file's text once it holds `line` (any text when empty).
  static std::string WaitForLine(const std::string& path, const std::string& line) {
    // At most 1000 tries 10 ms apart, so about ten seconds. After that the text is "0", which
    // Port() turns into port 0 and a text comparison shows as a mismatch.
    for (int tries = 0; tries < 1000; ++tries) {
      const std::string text = ReadAll(path);
      // The test for empty text is needed because searching for an empty line succeeds even in an
      // empty file.
      if (!text.empty() && text.find(line) != std::string::npos) return text;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "0";
  }
  const std::string& capture_file() const { return capture_file_; }

 private:
  pid_t pid_ = -1;
  std::string port_file_;
  std::string capture_file_;
};

std::unique_ptr<ControllerConnection> ConnectTo(const Peer& peer, const Bytes& key = kKey) {
  std::string reason;
  auto connection = ControllerConnection::Connect("127.0.0.1", peer.Port(), key, kConnectWaitMs, reason);
  // ASSERT_TRUE cannot be used in a function that returns a value, so each caller asserts the
  // connection itself before using it.
  EXPECT_TRUE(connection) << reason;
  return connection;
}

std::string Hex(const Bytes& bytes) {
  std::string hex;
  for (std::uint8_t b : bytes) {
    static const char kDigits[] = "0123456789abcdef";
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

TEST(ControllerConnectionTest, ChecksAndAccountGoOutAsTheControllerReadsThem) {
  Peer peer("normal", kKey);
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
  connection.reset();
  // The peer is another process, so the capture is compared only once its last expected line is
  // there.
  Peer::WaitForLine(peer.capture_file(), "c7");
  const std::vector<std::string> expected = {
      "checked", Hex(RequestBytes(kCheckUsage, u"FMT_KELO\u0003C123")), Hex(RequestBytes(kCheckAssignment, u"X")),
      "c7"};
  EXPECT_EQ(peer.Captured(), expected);
}

TEST(ControllerConnectionTest, AWrongClientCheckIsRefused) {
  Peer peer("normal", kKey);
  auto connection = ConnectTo(peer, Bytes(32, 0x11));
  // Connecting succeeds even with the wrong key; the refusal shows only at the first request.
  ASSERT_TRUE(connection);
  EXPECT_EQ(RunCheck(connection.get(), kCheckUsage, u"X").result, CheckResult::kNotConnected);
  EXPECT_EQ(Peer::WaitForLine(peer.capture_file(), "refused"), "refused\n");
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
    Peer peer(c.scenario, kKey);
    auto connection = ConnectTo(peer);
    ASSERT_TRUE(connection) << c.scenario;
    // Installed after ConnectTo, so connecting runs on real time and only the requests below time
    // out early. The override ends with each pass of the loop.
    RacingClock clock;
    kelo::sys::ScopedClockOverride fast_clock(clock);
    const RequestOutcome outcome = connection->Request(kCheckUsage, u"X", kCheckAnswerLimit, kCheckWaitMs);
    EXPECT_EQ(outcome.kind, c.kind) << c.scenario << ": " << outcome.reason;
    EXPECT_FALSE(outcome.reason.empty()) << c.scenario;
    // The connection has already failed one request; a further check on it must come out as not
    // connected too.
    EXPECT_EQ(RunCheck(connection.get(), kCheckUsage, u"X").result, CheckResult::kNotConnected) << c.scenario;
  }
  // Both helpers accept a null connection: the check reports not connected and the fetch returns
  // 3, where 0 is success.
  EXPECT_EQ(RunCheck(nullptr, kCheckUsage, u"X").result, CheckResult::kNotConnected);
  ServiceAccount account{u"kept", u"kept"};
  EXPECT_EQ(FetchServiceAccount(nullptr, account), 3);
}

TEST(ControllerConnectionTest, ALateAnswerIsDrainedBeforeTheNextRequest) {
  Peer peer("late", kKey);
  auto connection = ConnectTo(peer);
  ASSERT_TRUE(connection);
  {
    // The inner scope puts the real clock back before the second request, which needs genuine
    // waiting time for its answer.
    RacingClock clock;
    kelo::sys::ScopedClockOverride fast_clock(clock);
    EXPECT_EQ(connection->Request(kCheckUsage, u"first", kCheckAnswerLimit, kCheckWaitMs).kind,
              RequestOutcome::Kind::kSilence);
  }
  // Without this wait the second request could go out before the late answer was sent, and the
  // test would not exercise the draining.
  Peer::WaitForLine(peer.capture_file(), "late-sent");
  const CheckAnswer second = RunCheck(connection.get(), kCheckUsage, u"second");
  EXPECT_EQ(second.result, CheckResult::kPassed);
  EXPECT_EQ(second.reply, u"12345");
}

}  // namespace
}  // namespace kelo::assign
