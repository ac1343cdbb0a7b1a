#include "platform/corelib/system/process_launcher.h"

#include <gtest/gtest.h>

#include <chrono>

namespace kelo::corelib {
namespace {

using namespace std::chrono_literals;

TEST(ProcessLauncherTest, RunWithTimeoutAnswersTheExitCodeOrTheTimeOut) {
  struct Case {
    std::string program;
    std::vector<std::string> arguments;
    int expected;
  };
  const Case cases[] = {
      {"sh", {"-c", "exit 3"}, 3},
      {"sleep", {"30"}, CProcessLauncher::kTimedOut},
      {"/no/such/program", {}, -1},
  };
  for (const Case& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(CProcessLauncher::RunWithTimeout(c.program, c.arguments, 300ms), c.expected) << c.program;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s) << c.program;
  }
}

}  // namespace
}  // namespace kelo::corelib
