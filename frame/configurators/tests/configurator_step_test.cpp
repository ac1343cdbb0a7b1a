// The staged task: its stages and end states, the refusal of a step inside
// a step, the two-minute timer over the wrapping tick count, the received
// files in their order and the notifier's channels.
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/corelib/system/thread_base.h"
#include "platform/sys/clock.h"
#include "platform/sys/served_calls.h"
#include "frame/configurators/configurator.h"
#include "frame/configurators/configurator_executer.h"
#include "frame/configurators/configurator_feed.h"
#include "frame/configurators/configurator_nominees.h"
#include "frame/configurators/configurator_notifier.h"
#include "frame/configurators/configurator_notifier_map.h"
#include "frame/configurators/configurator_timer.h"

namespace kelo::configurators {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;
using kelo::corelib::SleepPumping;

namespace {

// A task whose stages answer what the test lined up (1 once the line is
// used up) and count their calls.
class ScriptedTask : public CConfigurator {
 public:
  LONG GetKind() const override { return 0; }

  std::deque<LONG> prepare, transfer, finish;
  std::string calls;

 protected:
  LONG Prepare(LONG) override { return Next(prepare, 'P'); }
  LONG Transfer(LONG) override { return Next(transfer, 'T'); }
  LONG Finish(LONG) override { return Next(finish, 'F'); }

 private:
  LONG Next(std::deque<LONG>& line, char stage) {
    calls += stage;
    if (line.empty()) return kResultDone;
    const LONG result = line.front();
    line.pop_front();
    return result;
  }
};

struct StepCase {
  const char* name;
  std::deque<LONG> prepare, transfer, finish;
  LONG target_state;
  std::vector<LONG> answers;  // one Step each
  std::string calls;
  LONG end_state;
};

// The case by its name in the test listing.
void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class StepTable : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepTable, StagesRunInOrderAndAFailedStageRunsAgain) {
  const StepCase& c = GetParam();
  auto task = MakeManaged<ScriptedTask>();
  task->prepare = c.prepare;
  task->transfer = c.transfer;
  task->finish = c.finish;
  task->SetTargetState(c.target_state);
  std::vector<LONG> answers;
  for (std::size_t i = 0; i < c.answers.size(); ++i) answers.push_back(task->Step(0));
  EXPECT_EQ(answers, c.answers);
  EXPECT_EQ(task->calls, c.calls);
  EXPECT_EQ(task->GetState(), c.end_state);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepTable,
    ::testing::Values(
        StepCase{"AllDoneInOneStepThenNoStageAgain", {}, {}, {}, kStateDone, {1, 1}, "PTF", kStateDone},
        StepCase{"HeldBeforeFinishing", {}, {}, {}, kStateTransferring, {0, 0}, "PT", kStateFinishing},
        StepCase{"PrepareNotYetTwice", {0, 0}, {}, {}, kStateDone, {0, 0, 1}, "PPPTF", kStateDone},
        StepCase{"TransferFailsAndRunsAgain", {}, {-1}, {}, kStateDone, {-1, 1}, "PTTF", kStateDone},
        StepCase{"CancelledFinishStaysFinishing", {}, {}, {-2}, kStateDone, {-2}, "PTF", kStateFinishing},
        StepCase{"FailedFinishRunsAgain", {}, {}, {-1}, kStateDone, {-1, 1}, "PTFF", kStateDone},
        StepCase{"OtherAnswersPassBack", {7}, {}, {}, kStateDone, {7, 1}, "PPTF", kStateDone}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfiguratorStep, RaisingTheTargetStateRunsOnlyTheFinishAndADoneTaskRestsWhenLowered) {
  auto task = MakeManaged<ScriptedTask>();
  task->SetTargetState(kStateTransferring);
  EXPECT_EQ(task->Step(0), kResultNotYet);
  task->SetTargetState(kStateDone);
  EXPECT_EQ(task->Step(0), kResultDone);
  EXPECT_EQ(task->calls, "PTF");
  task->SetTargetState(kStateTransferring);
  EXPECT_EQ(task->Step(0), kResultNotYet);
  // Reset by the owner, the task runs from its first stage again.
  task->SetTargetState(kStateDone);
  task->SetState(kStateCreated);
  EXPECT_EQ(task->Step(0), kResultDone);
  EXPECT_EQ(task->calls, "PTFPTF");
}

// A prepare that waits for a worker while serving the GUI thread's calls;
// the worker hands it a call that steps the same task again.
class WaitingTask : public ScriptedTask {
 public:
  std::atomic<LONG> inner_answer{99};
  LONG state_seen_inside = 0;
  std::string calls_seen_inside;

 protected:
  LONG Prepare(LONG argument) override {
    ScriptedTask::Prepare(argument);
    std::atomic<bool> served{false};
    std::thread worker([&] {
      kelo::sys::ServedCalls::Instance().Call(
          [&] {
            inner_answer = Step(0);
            state_seen_inside = GetState();
            calls_seen_inside = calls;
            served = true;
          },
          30000, nullptr);
    });
    const kelo::sys::Deadline deadline(30000);
    while (!served && !deadline.Passed()) SleepPumping(10);
    worker.join();
    return kResultDone;
  }
};

TEST(ConfiguratorStep, AStepServedInsideAWaitOfTheSameTaskIsRefused) {
  kelo::sys::ServedCalls& served = kelo::sys::ServedCalls::Instance();
  served.Attach(nullptr);
  auto task = MakeManaged<WaitingTask>();
  EXPECT_EQ(task->Step(0), kResultDone);
  served.Detach();
  EXPECT_EQ(task->inner_answer.load(), kResultNotYet);
  EXPECT_EQ(task->state_seen_inside, kStatePreparing);
  EXPECT_EQ(task->calls_seen_inside, "P");
  EXPECT_EQ(task->calls, "PTF");
  EXPECT_EQ(task->GetState(), kStateDone);
}

TEST(ConfiguratorStep, TheTimerIsMadeOnRequestAndLivesWithTheTask) {
  auto task = MakeManaged<ScriptedTask>();
  EXPECT_FALSE(task->GetTimer(false));
  CManagedObjectPtr<CConfiguratorTimer> timer = task->GetTimer(true);
  ASSERT_TRUE(timer);
  EXPECT_EQ(task->GetTimer(false).Get(), timer.Get());
}

constexpr ULONGLONG kWrap = ULONGLONG{1} << 32;

class ConfiguratorTimerTest : public ::testing::TestWithParam<ULONGLONG> {
 protected:
  kelo::sys::ManualClock clock_{GetParam(), 0};
  kelo::sys::ScopedClockOverride override_{clock_};
};

// Started at each point, also where the 32-bit count wraps within the two
// minutes and where it reads 0 at the start.
TEST_P(ConfiguratorTimerTest, DueOnlyAfterMoreThanTwoMinutesAcrossTheWrap) {
  CConfiguratorTimer timer;
  EXPECT_FALSE(timer.IsDue());
  timer.Start(false);
  EXPECT_FALSE(timer.IsDue());
  clock_.Advance(CConfiguratorTimer::kDueAfterMs);
  EXPECT_FALSE(timer.IsDue());
  clock_.Advance(1);
  EXPECT_TRUE(timer.IsDue());
  clock_.Advance(kWrap - 1000);
  EXPECT_TRUE(timer.IsDue()) << "a due timer stays due";
}

TEST_P(ConfiguratorTimerTest, StartWithoutForceKeepsTheMarkAndStopEndsIt) {
  CConfiguratorTimer timer;
  timer.Start(false);
  clock_.Advance(100000);
  timer.Start(false);
  clock_.Advance(20001);
  EXPECT_TRUE(timer.IsDue());
  timer.Start(true);
  EXPECT_FALSE(timer.IsDue());
  clock_.Advance(CConfiguratorTimer::kDueAfterMs + 1);
  timer.Stop();
  EXPECT_FALSE(timer.IsDue());
}

INSTANTIATE_TEST_SUITE_P(StartPoints, ConfiguratorTimerTest,
                         ::testing::Values(ULONGLONG{1000}, kWrap - 60000, kWrap - 1, kWrap, 3 * kWrap + 5));

// A nominee that tells when it goes.
class TrackedNominee : public CConfiguratorNominee {
 public:
  TrackedNominee(LONG order, int* alive) : CConfiguratorNominee(order, "", ""), alive_(alive) { ++*alive_; }
  ~TrackedNominee() override { --*alive_; }

 private:
  int* alive_;
};

TEST(ConfiguratorNominees, NewestFirstAfterSortAndReleasedWithTheList) {
  int alive = 0;
  {
    auto list = MakeManaged<CConfiguratorNominees>();
    for (LONG order : {1, 3, 2}) list->Add(MakeManagedAs<CConfiguratorNominee, TrackedNominee>(order, &alive));
    EXPECT_EQ(alive, 3);
    list->Sort();
    std::vector<LONG> seen;
    for (auto nominee = list->GetFirst(); nominee; nominee = list->GetNext()) seen.push_back(nominee->GetOrder());
    EXPECT_EQ(seen, (std::vector<LONG>{3, 2, 1}));
    EXPECT_FALSE(list->GetNext());
  }
  EXPECT_EQ(alive, 0);
}

TEST(ConfiguratorNominees, AnEmptyPathDecodesToNothing) {
  CConfiguratorNominee nominee(1, "", "00000000000000000000000000000000");
  EXPECT_FALSE(nominee.Decode());
}

// A window as the notifier sees it, without a display.
class TextChannel : public IConfiguratorChannel {
 public:
  explicit TextChannel(const char* text = "") : text(text) {}
  bool IsAlive() const override { return alive; }
  CString GetText() const override { return text; }
  void SetText(const CString& value) override {
    text = value;
    ++writes;
  }
  void ScrollToEnd() override { ++scrolls; }
  wxWindow* GetWindow() const override { return nullptr; }

  CString text;
  bool alive = true;
  int writes = 0;
  int scrolls = 0;
};

struct NotifyCase {
  const char* name;
  const char* before;
  const char* text;  // null: the null text
  DWORD flags;
  const char* after;
  int scrolls;
};

// The case by its name in the test listing.
void PrintTo(const NotifyCase& c, std::ostream* out) { *out << c.name; }

class NotifyTable : public ::testing::TestWithParam<NotifyCase> {};

TEST_P(NotifyTable, EachChannelTakesItsOwnText) {
  const NotifyCase& c = GetParam();
  auto notifier = MakeManaged<CConfiguratorNotifier>();
  std::vector<std::shared_ptr<TextChannel>> windows;
  for (LONG channel : {kChannelLog, kChannelDialog, kChannelStatus}) {
    windows.push_back(std::make_shared<TextChannel>(c.before));
    notifier->Register(channel, windows.back());
  }
  for (LONG channel : {kChannelLog, kChannelDialog, kChannelStatus}) {
    notifier->Notify(channel, c.text, c.flags);
    for (LONG other : {kChannelLog, kChannelDialog, kChannelStatus}) {
      const TextChannel& window = *windows[other - 1];
      const char* expected = other <= channel ? c.after : c.before;
      EXPECT_STREQ(window.text.GetString(), expected) << "after channel " << channel << ", window " << other;
    }
    EXPECT_EQ(windows[channel - 1]->scrolls, c.scrolls);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotifyTable,
    ::testing::Values(NotifyCase{"AppendToEmpty", "", "first", kNotifyAppend, "first", 1},
                      NotifyCase{"AppendBehindALine", " \r\nolder", "newer", kNotifyAppend, "older\nnewer", 1},
                      NotifyCase{"AppendNothing", "  older", "", kNotifyAppend, "older", 1},
                      NotifyCase{"Replace", "older", "status", 0, "status", 0},
                      NotifyCase{"BlankSkipped", "older", " \t ", kNotifySkipBlank | kNotifyAppend, "older", 0},
                      NotifyCase{"NonBlankWritten", "older", " x", kNotifySkipBlank, " x", 0},
                      NotifyCase{"NullText", "older", nullptr, 0, "older", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfiguratorNotifier, UnregisteredAndGoneWindowsTakeNothing) {
  auto notifier = MakeManaged<CConfiguratorNotifier>();
  auto gone = std::make_shared<TextChannel>("kept");
  gone->alive = false;
  notifier->Register(kChannelLog, gone);
  notifier->Notify(kChannelLog, "text", kNotifyAppend);
  notifier->Notify(kChannelStatus, "text", 0);
  EXPECT_EQ(gone->writes, 0);
  EXPECT_FALSE(notifier->HasChannel(kChannelLog));
  EXPECT_FALSE(notifier->HasChannel(kChannelStatus));
  EXPECT_EQ(notifier->GetWindow(kChannelStatus), nullptr);
}

TEST(ConfiguratorNotifier, ATaskHandsItsNotifierOnAndTheMapKeepsItUnderItsKey) {
  auto map = MakeManaged<CConfiguratorNotifierMap>();
  auto notifier = MakeManaged<CConfiguratorNotifier>();
  map->Set(notifier, CConfiguratorNotifierMap::kDialogKey);
  EXPECT_EQ(map->Get(CConfiguratorNotifierMap::kDialogKey).Get(), notifier.Get());
  map->Set(nullptr, CConfiguratorNotifierMap::kDialogKey);
  EXPECT_FALSE(map->Get(CConfiguratorNotifierMap::kDialogKey));

  struct Handing : ScriptedTask {
    int handed = 0;
    void OnNotifierChanged() override { handed += HasNotifier() ? 1 : 0; }
  };
  auto task = MakeManaged<Handing>();
  task->SetNotifier(notifier);
  EXPECT_EQ(task->handed, 1);
  EXPECT_EQ(task->GetNotifier().Get(), notifier.Get());
}

// An executer that reports one line through the notifier it holds.
class ReportingExecuter : public CConfiguratorExecuter {
 public:
  using CConfiguratorExecuter::CConfiguratorExecuter;
  LONG Execute(LONG) override {
    if (CManagedObjectPtr<CConfiguratorNotifier> notifier = GetObject())
      notifier->Notify(kChannelLog, "applied", kNotifyAppend);
    return kResultDone;
  }
};

class LocalFeed : public CConfiguratorFeed {
 public:
  LocalFeed() : CConfiguratorFeed(kFeedLocal) {}
};

TEST(ConfiguratorExecuter, ReportsThroughTheNotifierItIsHandedAndNoneWithout) {
  auto notifier = MakeManaged<CConfiguratorNotifier>();
  auto log = std::make_shared<TextChannel>();
  notifier->Register(kChannelLog, log);
  auto executer = MakeManagedAs<CConfiguratorExecuter, ReportingExecuter>(notifier);
  EXPECT_TRUE(executer->HasObject());
  EXPECT_EQ(executer->Execute(0), kResultDone);
  executer->SetObject(nullptr);
  EXPECT_FALSE(executer->HasObject());
  EXPECT_EQ(executer->Execute(0), kResultDone);
  EXPECT_STREQ(log->text.GetString(), "applied");
  EXPECT_EQ(LocalFeed().GetLocation(), kFeedLocal);
}

}  // namespace
}  // namespace kelo::configurators
