// The system's launcher against real programs: a companion that ends at
// once is reaped as it ends, whether or not anyone asks which still run.
#include "kits/companion/launcher/program_launcher.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sys/testing/wait_for.h"

namespace kelo::app {
namespace {

namespace fs = std::filesystem;

// The ids of this process's children that have ended and wait to be reaped.
std::vector<pid_t> DefunctChildren() {
  std::vector<pid_t> defunct;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || !std::isdigit(static_cast<unsigned char>(name[0]))) continue;
    // A process that ended meanwhile reads as nothing.
    std::ifstream file(entry.path() / "stat");
    std::string stat;
    std::getline(file, stat);
    // "pid (name) state ppid …", the name in parentheses may hold blanks.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(stat.substr(close + 1));
    std::string state;
    pid_t parent = 0;
    fields >> state >> parent;
    if (state == "Z" && parent == getpid()) defunct.push_back(std::stoi(name));
  }
  return defunct;
}

TEST(ProgramLauncher, CompanionsThatEndAtOnceLeaveNoDefunctChild) {
  std::vector<pid_t> started;
  for (int run = 0; run < 3; ++run) {
    const pid_t pid = CurrentProgramLauncher().StartCompanionProcess("true", {});
    ASSERT_GT(pid, 0);
    started.push_back(pid);
  }
  EXPECT_TRUE(kelo::sys::testing::WaitFor([] { return DefunctChildren().empty(); }))
      << ::testing::PrintToString(DefunctChildren());
  for (pid_t pid : started) EXPECT_FALSE(CurrentProgramLauncher().CompanionRunning(pid));
  // One that runs on is still known as running.
  const pid_t sleeper = CurrentProgramLauncher().StartCompanionProcess("sleep", {"30"});
  ASSERT_GT(sleeper, 0);
  EXPECT_TRUE(CurrentProgramLauncher().CompanionRunning(sleeper));
  EXPECT_EQ(kill(sleeper, SIGTERM), 0);
  EXPECT_TRUE(kelo::sys::testing::WaitFor([&] { return !CurrentProgramLauncher().CompanionRunning(sleeper); }));
  EXPECT_TRUE(DefunctChildren().empty());
}

}  // namespace
}  // namespace kelo::app
