// The program as a person starts it: a second start while one runs hands
// over an activation and ends, without a window of its own; an interrupt
// from the terminal ends a running one as its close does.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

#include "programs/orlan/window/rovu_switch.h"
#include "platform/corelib/system/instance_checker.h"
#include "kits/companion/launcher/program_launcher.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/sys/testing/wait_for.h"

namespace {

using kelo::corelib::CInstanceChecker;

// What the running program would be: the test process published under the
// program's name and tag.
class RecordingReceiver : public CInstanceChecker::Receiver {
 public:
  void OnActivate(LPCSTR command_line) override {
    if (command_line == nullptr) activations.fetch_add(1);
  }
  void OnQuit(int) override {}
  std::atomic<int> activations{0};
};

TEST(OrlanInstance, ASecondStartActivatesTheFirstAndEnds) {
  RecordingReceiver running;
  CInstanceChecker first(kelo::orlan::kProgramInstance);
  ASSERT_TRUE(first.PublishInstance(kelo::orlan::ProgramHandOverTag(), &running));

  const int exit_code = kelo::app::CurrentProgramLauncher().RunToEnd(KELO_ORLAN_PROGRAM, {});
  CInstanceChecker::WithdrawInstance();

  EXPECT_EQ(exit_code, 0);
  EXPECT_EQ(running.activations.load(), 1);
}

// The program with its own private runtime folder, so its instance and its
// job socket are the test's.
pid_t StartProgram(const std::filesystem::path& runtime) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ::execl(KELO_ORLAN_PROGRAM, KELO_ORLAN_PROGRAM, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

TEST(OrlanProgram, AnInterruptOrATerminationEndsItAsItsCloseDoes) {
  for (const int signal_number : {SIGINT, SIGTERM}) {
    kelo::sys::testing::TempFolder runtime("orlan_runtime");
    ASSERT_EQ(::chmod(runtime.path().c_str(), 0700), 0);
    const std::filesystem::path socket = runtime.path() / "kelo" / "jobs" / "4277";
    const pid_t pid = StartProgram(runtime.path());
    ASSERT_GT(pid, 0);
    int status = 0;
    bool ended = false;
    // The job server listens once the main window is built.
    const bool listening = kelo::sys::testing::WaitFor([&] {
      ended = ::waitpid(pid, &status, WNOHANG) == pid;
      return ended || std::filesystem::exists(socket);
    });
    ASSERT_TRUE(listening && !ended) << signal_number;
    ASSERT_EQ(::kill(pid, signal_number), 0);
    const bool exited = kelo::sys::testing::WaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; });
    if (!exited) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(exited) << signal_number;
    EXPECT_TRUE(WIFEXITED(status)) << signal_number;
    EXPECT_EQ(WEXITSTATUS(status), 0) << signal_number;
    EXPECT_FALSE(std::filesystem::exists(socket)) << signal_number;
  }
}

}  // namespace
