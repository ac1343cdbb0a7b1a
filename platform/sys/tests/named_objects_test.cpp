/*
 * Checks that a name leads to one shared mutex or semaphore, and that a mutex passes on when the
 * process holding it dies. For the cross-process case MutexHolder starts the sys_mutex_holder
 * program and reads its "owned" line from a pipe, so the test goes on only once the child has the
 * mutex. Last errors are checked before the next call of the layer, which could replace them.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/sys/last_error.h"
#include "platform/sys/mutexes.h"
#include "platform/sys/waiting.h"
#include "platform/sys/testing/wait_for.h"

extern char** environ;

using kelo::sys::UniqueHandle;

namespace {

// How long a wait that is to succeed may take on a loaded machine.
constexpr DWORD kBoundMs =
    static_cast<DWORD>(std::chrono::milliseconds(kelo::sys::testing::kEventBound).count());

std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The process id keeps test programs running at the same time off each other's objects; `what`
// tells apart the names within one program.
std::string UniqueName(const char* what) {
  return std::string("kelo-test-") + what + "-" + std::to_string(getpid());
}

// The helper programs sit beside the test program.
std::string BinFolder() {
  if (const char* bin = std::getenv("KELO_BIN_DIR")) return bin;
  char self[4096] = {};
  // readlink writes no terminator, so its result gives the length; a failure (-1) ends in an empty
  // path.
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string path(self, n > 0 ? static_cast<std::size_t>(n) : 0);
  return path.substr(0, path.rfind('/'));
}

// A child process that owns the named mutex until it is killed.
class MutexHolder {
 public:
  explicit MutexHolder(const std::string& name) {
    std::string program = BinFolder() + "/sys_mutex_holder";
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {program.data(), const_cast<char*>(name.c_str()), nullptr};
    // A failed spawn leaves pid_ unspecified, so it goes back to 0, which Kill takes as "no
    // child".
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must go before the read: were it open, a child that died without a
    // word would leave the read waiting forever instead of meeting end of file.
    close(out[1]);
    char buffer[16] = {};
    owned_ = pid_ != 0 && read(out[0], buffer, sizeof buffer - 1) > 0 &&
             std::string(buffer) == "owned\n";
    close(out[0]);
  }
  ~MutexHolder() { Kill(); }
  bool Owned() const { return owned_; }
  void Kill() {
    if (pid_ == 0) return;
    kill(pid_, SIGKILL);
    // Reaping makes sure the process has ended before the test looks at the mutex again; the zero
    // below turns the destructor's second Kill into a no-op.
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = 0;
  bool owned_ = false;
};

}  // namespace

TEST(NamedMutex, HeldByAnotherProcessIsFreedWhenThatProcessIsKilled) {
  std::string name = UniqueName("mutex");
  MutexHolder child(name);
  ASSERT_TRUE(child.Owned());

  // Asking for initial ownership has no effect on a mutex that already exists, so the wait below
  // runs out.
  UniqueHandle mutex(CreateMutexW(nullptr, TRUE, Widen(name).c_str()));
  ASSERT_TRUE(mutex);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(WaitForSingleObject(mutex.Get(), 30), WAIT_TIMEOUT) << "owned by the child";

  child.Kill();
  // WAIT_ABANDONED also grants ownership, which is why the release after it succeeds.
  EXPECT_EQ(WaitForSingleObject(mutex.Get(), kBoundMs), WAIT_ABANDONED);
  EXPECT_TRUE(ReleaseMutex(mutex.Get()));
  mutex.Reset();

  // Nobody holds the name any more: it is new again, and opening fails.
  EXPECT_EQ(OpenMutexW(SYNCHRONIZE, FALSE, Widen(name).c_str()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  UniqueHandle fresh(CreateMutexW(nullptr, FALSE, Widen(name).c_str()));
  ASSERT_TRUE(fresh);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(WaitForSingleObject(fresh.Get(), 0), WAIT_OBJECT_0) << "not abandoned: it is new";
  ReleaseMutex(fresh.Get());
}

// Ownership is counted over both handles: creation makes it 1, the wait through the second handle
// 2, two releases bring it to 0 and the third fails.
TEST(NamedMutex, SameNameInOneProcessIsOneObject) {
  std::u16string name = Widen(UniqueName("local"));
  UniqueHandle first(CreateMutexW(nullptr, TRUE, name.c_str()));
  ASSERT_TRUE(first);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  UniqueHandle second(OpenMutexW(SYNCHRONIZE, FALSE, (u"Local\\" + name).c_str()));
  ASSERT_TRUE(second);
  EXPECT_EQ(WaitForSingleObject(second.Get(), 0), WAIT_OBJECT_0);  // same owner: recursion
  EXPECT_TRUE(ReleaseMutex(second.Get()));
  EXPECT_TRUE(ReleaseMutex(first.Get()));
  EXPECT_FALSE(ReleaseMutex(first.Get()));
}

TEST(NamedSemaphore, CountIsSharedAndKeptWithinItsMaximum) {
  std::u16string name = Widen(UniqueName("semaphore"));
  UniqueHandle a(CreateSemaphoreW(nullptr, 1, 2, name.c_str()));
  ASSERT_TRUE(a);
  // The object exists, so the 0 and 9 given here are ignored: the count stays 1 of at most 2. The
  // wait takes it to 0, the release of 2 fills it, and one more would make 3.
  UniqueHandle b(CreateSemaphoreW(nullptr, 0, 9, name.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(WaitForSingleObject(b.Get(), 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(a.Get(), 20), WAIT_TIMEOUT);
  EXPECT_TRUE(ReleaseSemaphore(a.Get(), 2, nullptr));
  EXPECT_FALSE(ReleaseSemaphore(b.Get(), 1, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_TOO_MANY_POSTS);
}
