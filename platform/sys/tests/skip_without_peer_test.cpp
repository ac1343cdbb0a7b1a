/*
 * Checks that SkipOrFailWithoutPeer reports a skip when CI is unset and a fatal failure when it is
 * set, with the given reason in the message. Each case sets the variable, catches the reported
 * result in an array and compares it after both scoped objects have gone.
 */
#include "platform/sys/testing/skip_without_peer.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace kelo::sys::testing {
namespace {

// The variable CI as a case wants it, put back as it was afterwards (the
// tests themselves may run under CI).
class CiVariable {
 public:
  explicit CiVariable(const char* value) {
    if (const char* old = std::getenv("CI")) old_ = old;
    value ? ::setenv("CI", value, 1) : ::unsetenv("CI");
  }
  ~CiVariable() { old_ ? ::setenv("CI", old_->c_str(), 1) : ::unsetenv("CI"); }
  // A copy would restore the variable a second time.
  CiVariable(const CiVariable&) = delete;
  CiVariable& operator=(const CiVariable&) = delete;

 private:
  std::optional<std::string> old_;
};

TEST(SkipOrFailWithoutPeer, FailsUnderCiAndSkipsElsewhereWithTheReason) {
  struct Case {
    const char* ci;
    ::testing::TestPartResult::Type outcome;
  };
  for (const Case& c : {Case{nullptr, ::testing::TestPartResult::kSkip},
                        Case{"true", ::testing::TestPartResult::kFatalFailure},
                        Case{"1", ::testing::TestPartResult::kFatalFailure}}) {
    SCOPED_TRACE(c.ci ? c.ci : "CI unset");
    ::testing::TestPartResultArray results;
    {
      const CiVariable ci(c.ci);
      // Catches the result so that the expected failure does not fail this test. The block must
      // end before the assertions below, or their own failures would be caught as well.
      const ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
      SkipOrFailWithoutPeer("the frobnicator is not installed");
    }
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results.GetTestPartResult(0).type(), c.outcome);
    EXPECT_NE(std::string(results.GetTestPartResult(0).message()).find("the frobnicator is not installed"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace kelo::sys::testing
