/*
 * Drives RunServiceCommand with command words against StandInService and a clock that moves only
 * when told to sleep. The tests compare the whole notice, made of text, failed flag and number,
 * and where a state is stuck also the time spent waiting. Timeouts of many seconds therefore pass
 * at once, while start and stop act on a real process.
 */
#include "kits/companion/admin/service_control.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "kits/companion/admin/testing/stand_in_service.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller_admin {
namespace {

using std::chrono::milliseconds;
using kelo::controller_admin::testing::StandInService;
using kelo::sys::testing::TempFolder;

}  // namespace

// GoogleTest finds PrintTo by argument-dependent lookup, which does not look into an unnamed
// namespace. That is why the unnamed namespace is closed before it and opened again after it.
void PrintTo(const ServiceNotice& notice, std::ostream* out) {
  *out << '"' << notice.text << "\" failed " << notice.failed << " number " << notice.number;
}

namespace {

// Time stands still except in Sleep, so elapsed() is the sum of the sleeps asked for. A wait loop
// that polled without sleeping would never reach its timeout here.
class FakeClock : public IServiceClock {
 public:
  std::chrono::steady_clock::time_point Now() override { return now_; }
  void Sleep(milliseconds duration) override {
    longest_sleep_ = std::max(longest_sleep_, duration);
    now_ += duration;
  }
  milliseconds elapsed() const { return std::chrono::duration_cast<milliseconds>(now_ - std::chrono::steady_clock::time_point{}); }
  milliseconds longest_sleep() const { return longest_sleep_; }

 private:
  std::chrono::steady_clock::time_point now_{};
  milliseconds longest_sleep_{0};
};

struct Fixture {
  // The folder is declared before the service and so destroyed after it: the service's destructor
  // still needs the pid file to stop a process left running.
  TempFolder folder{"stand_in_service"};
  StandInService service{folder.path()};
  FakeClock clock;
  ServiceNotice Run(std::vector<std::string> arguments) { return RunServiceCommand(arguments, service, clock); }
};

TEST(ServiceControlTest, CommandWordsDriveTheStandIn) {
  Fixture fixture;
  EXPECT_EQ(fixture.Run({}), (ServiceNotice{"Too few arguments", true, -2}));
  // Two words get the same answer as none: exactly one command word is accepted.
  EXPECT_EQ(fixture.Run({"start", "stop"}), (ServiceNotice{"Too few arguments", true, -2}));
  EXPECT_EQ(fixture.Run({"hello"}), (ServiceNotice{"Unknown command", true, -1}));
  EXPECT_EQ(fixture.Run({"noservice"}), (ServiceNotice{"Controller successfully terminated", false, 0}));
  EXPECT_FALSE(fixture.service.running());

  EXPECT_EQ(fixture.Run({"stop"}), (ServiceNotice{"Service is already stopped.", false, 0}));
  // A restart of a stopped service is no error; it ends as a plain start.
  EXPECT_EQ(fixture.Run({"restart"}), (ServiceNotice{"Service successfully startet.", false, 0}));
  EXPECT_TRUE(fixture.service.running());
  // This notice is not a failure, yet it carries a number of its own, so callers must not take a
  // nonzero number for an error.
  EXPECT_EQ(fixture.Run({"start"}), (ServiceNotice{"Service is already running.", false, kAlreadyRunning}));
  EXPECT_EQ(fixture.Run({"stop"}), (ServiceNotice{"Service successfully stopped.", false, 0}));
  EXPECT_FALSE(fixture.service.running());
  EXPECT_FALSE(std::filesystem::exists(fixture.service.pid_file()));
}

TEST(ServiceControlTest, StopPendingThatNeverAdvancesTimesOutAfterItsHint) {
  Fixture fixture;
  // A start that finds a stop pending waits for it to finish. The checkpoint stays at 7, so the
  // wait must last longer than the 30 second hint, but by no more than 10 seconds.
  fixture.service.answers().stuck = ServiceStatus{ServiceState::kStopPending, 7, milliseconds(30000)};
  EXPECT_EQ(fixture.Run({"start"}), (ServiceNotice{"Timeout when stopping the service.", true, kStopPendingTimeout}));
  EXPECT_GT(fixture.clock.elapsed(), milliseconds(30000));
  EXPECT_LE(fixture.clock.elapsed(), milliseconds(40000));
  EXPECT_LE(fixture.clock.longest_sleep(), kLongestWait);
  // running() looks at the process and not at the stuck answer, so this shows that no process was
  // started after the timeout.
  EXPECT_FALSE(fixture.service.running());
}

TEST(ServiceControlTest, EveryWaitIsCappedAndEachSequenceBounded) {
  struct Case {
    const char* command;
    ServiceStatus stuck;
    ServiceNotice notice;
    milliseconds at_most;
  };
  // A hint of one hour must not be followed: single sleeps stay within kLongestWait. A start may
  // overrun kLongestStart by one such wait, and a stop may take two. The last row has a service
  // that accepts the stop but keeps running, which ends in the same timeout even with a hint of 0.
  const Case cases[] = {
      {"start", {ServiceState::kStopPending, 0, milliseconds(3600000)},
       {"Timeout when stopping the service.", true, kStopPendingTimeout}, kLongestStart + kLongestWait},
      {"stop", {ServiceState::kStopPending, 0, milliseconds(3600000)},
       {"Timeout when stopping the service.", true, kStopPendingTimeout}, kLongestWait * 2},
      {"stop", {ServiceState::kRunning, 0, milliseconds(0)},
       {"Timeout when stopping the service.", true, kStopPendingTimeout}, kLongestWait * 2},
  };
  for (const Case& c : cases) {
    // A fresh fixture per row starts the clock at zero and clears the switches.
    Fixture fixture;
    fixture.service.answers().stuck = c.stuck;
    EXPECT_EQ(fixture.Run({c.command}), c.notice) << c.command;
    EXPECT_LE(fixture.clock.elapsed(), c.at_most) << c.command;
    EXPECT_LE(fixture.clock.longest_sleep(), kLongestWait) << c.command;
  }
}

TEST(ServiceControlTest, BackEndFailuresCarryTheirNumbers) {
  struct Case {
    const char* what;
    void (*arrange)(testing::StandInAnswers&);
    const char* command;
    ServiceNotice notice;
  };
  // With answers_left at 1 the first query still says stopped, so the process is started and the
  // second query fails with ESHUTDOWN. The fixture's destructor then ends that process. The query
  // texts of start and stop differ by one word and are compared as they are.
  const Case cases[] = {
      {"no rights", [](auto& a) { a.denied = true; }, "start", {"Opening the service database failed.", true, EACCES}},
      {"no rights", [](auto& a) { a.denied = true; }, "stop", {"Opening the service database failed.", true, EACCES}},
      {"unknown unit", [](auto& a) { a.unknown_unit = true; }, "start", {"Opening the service failed.", true, ENOENT}},
      {"lost at once", [](auto& a) { a.answers_left = 0; }, "start", {"Querying service state failed.", true, ESHUTDOWN}},
      {"lost at once", [](auto& a) { a.answers_left = 0; }, "stop", {"Querying the service state failed.", true, ESHUTDOWN}},
      {"lost after the start", [](auto& a) { a.answers_left = 1; }, "start", {"Querying service state failed.", true, ESHUTDOWN}},
  };
  for (const Case& c : cases) {
    Fixture fixture;
    c.arrange(fixture.service.answers());
    EXPECT_EQ(fixture.Run({c.command}), c.notice) << c.what << " " << c.command;
  }
}

TEST(ServiceControlTest, SystemdStatesReadAsTheServiceStates) {
  EXPECT_EQ(StateOfActiveState("inactive"), ServiceState::kStopped);
  // A failed unit counts as stopped, as no process of it is left to stop.
  EXPECT_EQ(StateOfActiveState("failed"), ServiceState::kStopped);
  EXPECT_EQ(StateOfActiveState("activating"), ServiceState::kStartPending);
  EXPECT_EQ(StateOfActiveState("deactivating"), ServiceState::kStopPending);
  EXPECT_EQ(StateOfActiveState("active"), ServiceState::kRunning);
}

}  // namespace
}  // namespace kelo::controller_admin
