/*
 * Checks how the first running instance takes over command lines and quit requests from later ones
 * through a local socket. The first instance publishes itself with a tag and a receiver; a later
 * one connects by id, sends its message and learns from the reply whether it was accepted. Tests
 * play either side in this process, with a Collector as receiver, or start the helper program
 * through Child and follow its printed lines. SendRaw goes around the client side to feed the
 * listener bytes a proper client would not send.
 */
#include "platform/corelib/system/instance_checker.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using kelo::corelib::CInstanceChecker;

// The helper gets this tag as the text "8E3332EE", so the two must change together.
constexpr DWORD kTag = 0x8E3332EE;
const char kHelper[] = KELO_BIN_DIR "/corelib_instance_helper";

// The process id and a counter keep each test, and each test process, from meeting another's
// instance.
std::string UniqueId() {
  static std::atomic<int> counter{0};
  return "kelo-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

// The helper program with its standard output on a pipe.
class Child {
 public:
  explicit Child(std::vector<std::string> args) {
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // The child writes to the pipe as its standard output and has no use for the reading end.
    posix_spawn_file_actions_addclose(&actions, out[0]);
    args.insert(args.begin(), kHelper);
    std::vector<char*> argv;
    // These pointers lead into args, which must not change from here until the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // A failed spawn leaves the id undefined, so it is set back to the value that Wait and the
    // destructor skip.
    if (posix_spawn(&m_pid, kHelper, &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
    // The parent gives up its writing end next; while it held one, ReadLine could not see the
    // output end when the child exits.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    m_out = out[0];
  }
  ~Child() {
    if (m_pid > 0) {
      ::kill(m_pid, SIGKILL);
      ::waitpid(m_pid, nullptr, 0);
    }
    if (m_out >= 0) ::close(m_out);
  }

  // The next line of output, or nothing within the time.
  std::optional<std::string> ReadLine(int timeoutMs = 5000) {
    for (;;) {
      // One read may bring several lines or half of one, so the rest waits in buffer_ for the next
      // round or call. The time limit applies to each wait for data, not to the whole line.
      size_t end = buffer_.find('\n');
      if (end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
      }
      pollfd fd{m_out, POLLIN, 0};
      if (::poll(&fd, 1, timeoutMs) <= 0) return std::nullopt;
      char chunk[256];
      ssize_t got = ::read(m_out, chunk, sizeof chunk);
      if (got <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<size_t>(got));
    }
  }

  int Wait() {
    int status = 0;
    if (m_pid <= 0 || ::waitpid(m_pid, &status, 0) != m_pid) return -1;
    // Once reaped, the id may belong to another process, so the destructor must not signal it.
    m_pid = -1;
    // A death by signal is reported as 128 plus its number, for example 137 for SIGKILL.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  // SIGKILL cannot be caught, so the child gets no chance to tidy up. The process still has to be
  // collected with Wait.
  void Crash() { ::kill(m_pid, SIGKILL); }

 private:
  pid_t m_pid = -1;
  int m_out = -1;
  std::string buffer_;
};

// The listener answers while the test's own thread is blocked on the reply, so the calls arrive on
// another thread. Hence the lock, and a copy from Seen.
class Collector : public CInstanceChecker::Receiver {
 public:
  void OnActivate(LPCSTR commandLine) override {
    std::lock_guard lock(m_mutex);
    m_seen.push_back(commandLine ? commandLine : "<none>");
  }
  void OnQuit(int exitCode) override {
    std::lock_guard lock(m_mutex);
    m_seen.push_back("quit " + std::to_string(exitCode));
  }
  std::vector<std::string> Seen() {
    std::lock_guard lock(m_mutex);
    return m_seen;
  }

 private:
  std::mutex m_mutex;
  std::vector<std::string> m_seen;
};

class InstanceCheckerTest : public ::testing::Test {
 protected:
  // The publication belongs to the process, not to one checker, so it has to end here, before the
  // receiver is destroyed and before the next test publishes.
  void TearDown() override { CInstanceChecker::WithdrawInstance(); }
  std::string id_ = UniqueId();
  Collector receiver;  // outlives the publication of each test
};

TEST_F(InstanceCheckerTest, WithoutFirstInstanceNothingRuns) {
  CInstanceChecker checker(id_.c_str());
  EXPECT_FALSE(checker.IsInstanceRunning());
  EXPECT_FALSE(checker.ActivateRunningInstance("kelo", kTag));
  checker.QuitRunningInstance(1);
  EXPECT_EQ(std::string(checker.GetMappingName()), "CInstanceChecker_MMF_" + id_);
}

// Counts the processor time of all threads in the process, so the listener's share is included;
// sleeping adds nothing.
double ProcessCpuMs() {
  timespec used{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
  return used.tv_sec * 1e3 + used.tv_nsec / 1e6;
}

// The published instance's listener sleeps until a later instance calls:
// while the test idles, the process uses next to no processor time, and a
// hand-over still arrives.
TEST_F(InstanceCheckerTest, APublishedInstanceListensWithoutSpinning) {
  CInstanceChecker checker(id_.c_str());
  ASSERT_TRUE(checker.PublishInstance(kTag, &receiver));
  constexpr int kIdleMs = 500;
  const double before = ProcessCpuMs();
  ::usleep(kIdleMs * 1000);
  // A fifth of 500 ms allows 100 ms for noise, while a spinning thread would use close to the full
  // 500.
  EXPECT_LT(ProcessCpuMs() - before, kIdleMs / 5.0) << "the listener spins";
  CInstanceChecker later(id_.c_str());
  EXPECT_TRUE(later.ActivateRunningInstance("kelo /x", kTag));
  // No wait is needed: the receiver has been called by the time the hand-over returns true.
  EXPECT_EQ(receiver.Seen(), std::vector<std::string>{"kelo /x"});
}

TEST_F(InstanceCheckerTest, LaterInstanceHandsItsCommandLineToTheFirst) {
  Child first({"first", id_, "8E3332EE"});
  // Waiting for this line makes sure the other process is listening before it is called.
  ASSERT_EQ(first.ReadLine(), "published");
  CInstanceChecker checker(id_.c_str());
  EXPECT_TRUE(checker.IsInstanceRunning());
  EXPECT_FALSE(checker.PublishInstance(kTag, &receiver));  // the name is taken

  struct Case {
    const char* commandLine;
    DWORD tag;
    bool accepted;
    const char* seen;
  };
  // A wrong tag is refused and prints nothing. A null command line is valid and only activates.
  const Case cases[] = {
      {"kelo /open \"C:\\Records\\a b.vsf\"", kTag, true,
       "activate kelo /open \"C:\\Records\\a b.vsf\""},
      {"kelo /x", 0x12345678, false, nullptr},
      {nullptr, kTag, true, "activate-only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine ? c.commandLine : "(null)");
    EXPECT_EQ(checker.ActivateRunningInstance(c.commandLine, c.tag), c.accepted);
    if (c.seen) {
      EXPECT_EQ(first.ReadLine(), c.seen);
    }
  }
  // The closing zero counts towards the limit, so a text of exactly kMaxCommandLine characters is
  // one too long.
  std::string tooLong(CInstanceChecker::kMaxCommandLine, 'x');
  EXPECT_FALSE(checker.ActivateRunningInstance(tooLong.c_str(), kTag));

  checker.QuitRunningInstance(7);
  EXPECT_EQ(first.ReadLine(), "quit 7");  // nothing rejected came through before
  // The helper ends with the exit code it was sent.
  EXPECT_EQ(first.Wait(), 7);
  EXPECT_FALSE(checker.IsInstanceRunning());
}

TEST_F(InstanceCheckerTest, CrashedFirstInstanceLeavesTheNameFree) {
  {
    Child crashed({"first", id_, "8E3332EE"});
    ASSERT_EQ(crashed.ReadLine(), "published");
    crashed.Crash();
    // Collects the process, so it is surely gone before the name is tested.
    crashed.Wait();
  }
  CInstanceChecker checker(id_.c_str());
  EXPECT_FALSE(checker.IsInstanceRunning());
  ASSERT_TRUE(checker.PublishInstance(kTag, &receiver));  // over the socket file left behind

  Child second({"second", id_, "8E3332EE", "kelo -lang eng"});
  // The helper's exit code tells how it fared: 0 when its command line was taken, and 3 below,
  // when no instance is left.
  EXPECT_EQ(second.Wait(), 0);
  EXPECT_EQ(receiver.Seen(), std::vector<std::string>{"kelo -lang eng"});
  Child rival({"first", id_, "8E3332EE"});
  EXPECT_EQ(rival.ReadLine(), "refused");

  CInstanceChecker::WithdrawInstance();
  EXPECT_FALSE(checker.IsInstanceRunning());
  Child afterwards({"second", id_, "8E3332EE", "kelo"});
  EXPECT_EQ(afterwards.Wait(), 3);
}

// Sends raw bytes to the published instance: the reply byte, or -1 when the
// listener closed the connection without one.
int SendRaw(const std::string& path, const std::string& bytes) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  // -2 stays when no connection was made, which keeps that apart from a connection closed without
  // a reply.
  int reply = -2;
  // The sending side is shut after the bytes, so the listener sees the end of a short message and
  // does not wait for more. MSG_NOSIGNAL keeps an early close by the listener from killing the
  // test with SIGPIPE.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    ::shutdown(fd, SHUT_WR);
    char byte;
    reply = ::recv(fd, &byte, 1, 0) == 1 ? byte : -1;
  }
  ::close(fd);
  return reply;
}

// Three 32-bit fields in the machine's byte order, 12 bytes, then the payload. The size is passed
// separately so that a test can announce a length that does not match.
std::string Message(std::uint32_t kind, std::uint32_t value, std::uint32_t size,
                    const std::string& payload) {
  std::uint32_t header[3] = {kind, value, size};
  return std::string(reinterpret_cast<const char*>(header), sizeof header) + payload;
}

TEST_F(InstanceCheckerTest, MalformedHandOversAreRejected) {
  CInstanceChecker checker(id_.c_str());
  ASSERT_TRUE(checker.PublishInstance(kTag, &receiver));
  const std::string path = checker.GetChannelPath();
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string bytes;
    int reply;
  };
  // A valid message has kind 1, the right tag and a size that includes the closing zero, such as 4
  // for "abc". Each case breaks one of these rules. Reply 0 is a refusal; the header cut to 2 of
  // its 12 bytes gets no reply at all. The s suffix keeps zeros inside the literals.
  const Case cases[] = {
      {"wrong tag", Message(1, 0x8E3332EF, 4, "abc\0"s), 0},
      {"no terminator", Message(1, kTag, 3, "abc"), 0},
      {"zero inside", Message(1, kTag, 4, "a\0b\0"s), 0},
      {"oversized", Message(1, kTag, CInstanceChecker::kMaxCommandLine + 1, "abc"), 0},
      {"payload cut short", Message(1, kTag, 10, "abc"), 0},
      {"unknown kind", Message(9, kTag, 0, ""), 0},
      {"header cut short", "\x01\x00"s, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SendRaw(path, c.bytes), c.reply);
  }
  // Checked before the valid message below, so that nothing refused can hide behind it.
  EXPECT_TRUE(receiver.Seen().empty());
  EXPECT_EQ(SendRaw(path, Message(1, kTag, 4, "abc\0"s)), 1);  // the listener lives on
  EXPECT_EQ(receiver.Seen(), std::vector<std::string>{"abc"});
}

}  // namespace
