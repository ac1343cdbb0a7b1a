// A second start of the program while one runs: it hands over an
// activation and ends, without a window of its own.
#include <gtest/gtest.h>

#include <atomic>

#include "corelib/system/instance_checker.h"
#include "frame/app/companions/program_launcher.h"

namespace {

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
  CInstanceChecker first("Orlan");
  ASSERT_TRUE(first.PublishInstance(0x4f524c4e, &running));

  const int exit_code = kelo::app::CurrentProgramLauncher().RunToEnd(KELO_ORLAN_PROGRAM, {});
  CInstanceChecker::WithdrawInstance();

  EXPECT_EQ(exit_code, 0);
  EXPECT_EQ(running.activations.load(), 1);
}

}  // namespace
