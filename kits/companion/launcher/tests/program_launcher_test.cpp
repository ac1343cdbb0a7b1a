// The system's launcher against real programs: a companion that ends at
// once is reaped as it ends, whether or not anyone asks which still run.
#include "kits/companion/launcher/program_launcher.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "kits/companion/launcher/testing/defunct_children.h"
#include "platform/sys/testing/wait_for.h"

namespace kelo::app {
namespace {

using testing::DefunctChildren;

TEST(ProgramLauncher, CompanionsThatEndAtOnceLeaveNoDefunctChild) {
  std::vector<pid_t> started;
  for (int run = 0; run < 3; ++run) {
    const pid_t pid = CurrentProgramLauncher().StartCompanionProcess("true", {});
    ASSERT_GT(pid, 0);
    started.push_back(pid);
  }
  EXPECT_TRUE(kelo::sys::testing::WaitFor([] { return DefunctChildren(getpid()).empty(); }))
      << ::testing::PrintToString(DefunctChildren(getpid()));
  for (pid_t pid : started) EXPECT_FALSE(CurrentProgramLauncher().CompanionRunning(pid));
  // One that runs on is still known as running.
  const pid_t sleeper = CurrentProgramLauncher().StartCompanionProcess("sleep", {"30"});
  ASSERT_GT(sleeper, 0);
  EXPECT_TRUE(CurrentProgramLauncher().CompanionRunning(sleeper));
  EXPECT_EQ(kill(sleeper, SIGTERM), 0);
  EXPECT_TRUE(kelo::sys::testing::WaitFor([&] { return !CurrentProgramLauncher().CompanionRunning(sleeper); }));
  EXPECT_TRUE(DefunctChildren(getpid()).empty());
}

}  // namespace
}  // namespace kelo::app
