// A process killed at any moment of a commit leaves a file that opens with
// one complete generation: the last committed one or the one being written.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "platform/stg/tests/compound/generation.h"

namespace kelo::stg::testing {
namespace {

TEST(Crash, KilledDuringCommitLeavesACompleteGeneration) {
  ScratchDir dir;
  auto path = dir.Path16("crash.cfb");
  {
    CComPtr<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(path.c_str(), STGM_CREATE | STGM_TRANSACTED | STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                               0, &root), S_OK);
    ASSERT_EQ(WriteGeneration(root, 0), S_OK);
  }
  std::mt19937 rng(20261221);
  long last = 0;
  int advanced = 0;
  for (int kill = 0; kill < 30; ++kill) {
    std::string first = std::to_string(last + 1);
    std::string file = dir.Path("crash.cfb");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::dup2(ready[1], STDOUT_FILENO);
      ::close(ready[0]);
      ::close(ready[1]);
      ::execl(KELO_BIN_DIR "/stg_commit_loop", "stg_commit_loop", file.c_str(), first.c_str(), nullptr);
      ::_exit(3);
    }
    ::close(ready[1]);
    // The kill falls at a random moment after the first commit of this
    // round, whatever the start of the child cost on a loaded machine.
    pollfd wait{ready[0], POLLIN, 0};
    ::poll(&wait, 1, 30000);
    ::close(ready[0]);
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 30000)(rng));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the commit loop stopped by itself: " << status;

    CComPtr<IStorage> root;
    ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root), S_OK)
        << "after kill " << kill;
    long g = CheckGeneration(root);
    ASSERT_GE(g, last) << "after kill " << kill;
    if (g > last) ++advanced;
    last = g;
  }
  EXPECT_GT(advanced, 0);  // the loop did commit between the kills
}

}  // namespace
}  // namespace kelo::stg::testing
