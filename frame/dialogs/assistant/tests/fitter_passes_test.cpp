// The assistant's passes over fake tasks whose steps answer what the test
// lined up: the order of the runs per mode, forcing, halting, closing by
// itself and the timers.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/sys/clock.h"
#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/configurators.h"
#include "frame/app/resource_bundle.h"
#include "frame/dialogs/assistant/assistant_texts.h"
#include "frame/dialogs/assistant/fitter_passes.h"
#include "frame/dialogs/assistant/tests/fake_tasks.h"

namespace kelo::dialogs::assistant {
namespace {

using fakes::FakeFacts;
using fakes::FakeTask;
using fakes::FakeTasks;
using fakes::StepLog;

using configurators::CConfigurator;
using configurators::kResultCancelled;
using configurators::kResultDone;
using configurators::kResultFailed;
using configurators::kResultNotYet;
using configurators::kStateDone;

// The same keys index the fake set, fill the step log and select the task's kind, so an expected
// StepLog below reads as the list of tasks in the order they were stepped.
constexpr LONG kConfig = configurators::kKeyPullConfig;
constexpr LONG kUsers = configurators::kKeyManuallyUsers;
constexpr LONG kPull = configurators::kKeyPullClearing;
constexpr LONG kPush = configurators::kKeyPushClearing;
constexpr LONG kMsi = configurators::kKeyPullMsi;
constexpr LONG kCheckUp = configurators::kKeyManuallyCheckUp;
constexpr LONG kMaintenance = configurators::kKeyManuallyMaintenance;
constexpr LONG kSettings = configurators::kKeyManuallySettings;
constexpr LONG kInstall = configurators::kKeyManuallyMsiInstall;

// Tests raise notices under these two classes. A finding under kUsersClass is one of the
// preconditions of the users wizard, and one under kLinksClass makes a release pull that did not
// run start afresh.
const char16_t kUsersClass[] = u"{F6CA7404-EE46-49FD-9656-F3C000CAE104}";
const char16_t kLinksClass[] = u"{47BC6AFC-CEF1-471A-9D0B-B6AECBFC77EE}";

// Records what the passes ask of their window and carries out none of it. No timer ever fires and
// no posted message comes back, so a test has to call OnSweep, OnPassTimer and OnCloseTimer
// itself, in the order the real events would arrive.
class FakeWindow : public IFitterWindow {
 public:
  bool AreServiceKeysHeld() override { return keys_held; }
  void AttachTask(CConfigurator& task, int receiver) override {
    // The cast to a reference throws std::bad_cast for a task that is not a FakeTask. A task
    // attached again overwrites its entry, so the map holds the last receiver per key.
    receivers[dynamic_cast<FakeTask&>(task).GetKey()] = receiver;
  }
  void Write(int receiver, const CString& text) override {
    // Text for other receivers is dropped, so a test sees just what went to the summary itself.
    if (receiver == kReceiverSummary) summary += text.GetString();
  }
  void WriteText(int receiver, UINT text_id) override {
    // The id is recorded in place of the text, "#4215" for id 4215, so expectations do not depend
    // on wording or language.
    if (receiver == kReceiverSummary) summary += "#" + std::to_string(text_id);
  }
  void ClearSummary() override { summary.clear(); }
  CString GetStatusLine() override { return status_line; }
  void PostSweep() override { ++sweeps_posted; }
  void ArmPassTimer(DWORD delay_ms) override { pass_timers.push_back(delay_ms); }
  void ArmCloseTimer(DWORD delay_ms) override { close_timers.push_back(delay_ms); }
  void PostOk() override { ++oks_posted; }
  void OnStateChanged() override {}

  bool keys_held = false;
  CString status_line;
  std::string summary;
  std::map<LONG, int> receivers;
  int sweeps_posted = 0;
  std::vector<DWORD> pass_timers, close_timers;
  int oks_posted = 0;
};

// The members are declared in the order they are needed: the clock override is in place before the
// passes are built, and the passes, which are handed tasks, facts and window, are destroyed before
// them. Tests with a table of cases build their own set and passes per row but still run on this
// clock.
class FitterPassesTest : public ::testing::Test {
 protected:
  // Sweep and the first timer, as the window does after Sweep.
  void Start() {
    // OnSweep arms the pass timer with the sweep delay and OnPassTimer runs the first pass.
    // Without the middle call no pass would be due, and a tick with no pass due runs nothing.
    passes.Sweep();
    passes.OnSweep();
    passes.OnPassTimer();
  }
  // The next pass, after the timer the last pass armed.
  void NextPass() { passes.OnPassTimer(); }
  // Every step of the task reports progress, as a running transfer does.
  void ReportProgressOnEveryStep(LONG key) {
    // This fills the set's map, which is copied into a task once, when the task is made. It must
    // therefore be called before the first pass or Task(key); on a task that already exists it has
    // no effect. Any byte count above zero would do.
    tasks.on_step[key] = [this] { passes.OnTransferProgress(1024); };
  }
  // Adds to the findings of the fixture's own passes; tests with a local CFitterPasses add their
  // notices to that one instead.
  void AddFinding(LPCOLESTR store_class) {
    passes.Findings().AddNotice(CComVariant(store_class), CComVariant(), CComVariant(), CComVariant(),
                                CComVariant(L"found"));
  }

  sys::ManualClock clock{1000, 0};
  sys::ScopedClockOverride clock_override{clock};
  FakeTasks tasks;
  FakeFacts facts;
  FakeWindow window;
  CFitterPasses passes{tasks, facts, window};
};

// One pass per mode, with nothing of the user file in place and no task
// forced: which tasks are stepped, in order. A new configuration pull stops
// after its transfer and finishes on its second run (two steps).
TEST_F(FitterPassesTest, APassRunsTheTaskGroupsOfItsModeInOrder) {
  struct Case {
    LONG mode;
    bool forced;
    StepLog steps;
  };
  // All facts are false here, so without forcing only tasks that need none of them are stepped. In
  // the after-start row the first kConfig is the new pull's first run, and the two after kCheckUp
  // are the two steps of its second run. In the forced rows kConfig runs once and so appears once.
  const Case cases[] = {
      {kFitterModeMaintenance, false, {kMaintenance}},
      {kFitterModeCheckUp, false, {kCheckUp}},
      {kFitterModeQuick, false, {kConfig}},
      {kFitterModeFull, false, {kConfig}},
      {kFitterModeAfterStart, false, {kConfig, kCheckUp, kConfig, kConfig}},
      {kFitterModeQuick, true, {kSettings, kConfig, kPull, kMsi}},
      {kFitterModeFull, true, {kSettings, kConfig, kPull, kUsers, kPush, kMsi, kInstall}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.forced ? " forced" : ""));
    // Tasks keep their state and the log grows with each step, so a set shared between rows would
    // carry the finished tasks of one mode into the next.
    FakeTasks fresh;
    FakeFacts none;
    FakeWindow view;
    CFitterPasses run(fresh, none, view);
    run.SetMode(c.mode);
    if (c.forced) run.SetStatus(kFitterForced);
    run.Sweep();
    run.OnSweep();
    run.OnPassTimer();
    EXPECT_EQ(fresh.steps, c.steps);
  }
}

TEST_F(FitterPassesTest, TasksOfTheDeliveryAndMaintenanceKindsWriteIntoBothViews) {
  // Modes are bits and can be combined. These two together with forcing reach all nine tasks in a
  // single pass, so one run checks every receiver.
  passes.SetMode(kFitterModeMaintenance | kFitterModeAfterStart);
  passes.SetStatus(kFitterForced);
  Start();
  const std::map<LONG, int> expected = {
      {kMaintenance, kReceiverBoth}, {kSettings, kReceiverDetail}, {kConfig, kReceiverDetail},
      {kPull, kReceiverBoth},        {kMsi, kReceiverDetail},      {kCheckUp, kReceiverBoth},
      {kUsers, kReceiverDetail},     {kPush, kReceiverBoth},       {kInstall, kReceiverDetail},
  };
  EXPECT_EQ(window.receivers, expected);
  // The "#" parts come from WriteText, the line breaks and dots from Write. Tasks attached to the
  // detail view alone leave no trace here.
  EXPECT_EQ(window.summary, "\n#4215...\n#4214...\n#4215...#4013");
}

// A task button clicked plainly forces the run past its preconditions and
// lifts the halt after a failed pull; with Shift and Control held the
// preconditions hold it back.
TEST_F(FitterPassesTest, APlainClickForcesATaskAndAServiceClickTestsItsPreconditions) {
  struct Case {
    bool keys_held;
    bool users_finding;
    bool stepped;
    bool forced_after;
  };
  // Row one needs no facts because the plain click forces. Row two lacks both the finding and the
  // certificate, and row three shows that the finding alone is not enough.
  const Case cases[] = {
      {false, false, true, true},
      {true, false, false, false},
      {true, true, false, false},  // still no certificate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "keys " << c.keys_held << " finding " << c.users_finding);
    FakeTasks fresh;
    FakeFacts none;
    FakeWindow view;
    CFitterPasses run(fresh, none, view);
    // Both bits are set beforehand so that their removal can be seen: the service click has to
    // clear the forcing, the plain click the halt.
    run.SetStatus(kFitterForced | kFitterHaltedAfterPull);
    if (c.users_finding)
      run.Findings().AddNotice(CComVariant(kUsersClass), CComVariant(), CComVariant(), CComVariant(), CComVariant());
    view.keys_held = c.keys_held;
    EXPECT_TRUE(run.OnCommand(kCommandUsers));
    EXPECT_EQ(!fresh.steps.empty(), c.stepped);
    EXPECT_EQ(run.HasStatus(kFitterForced), c.forced_after);
    EXPECT_EQ(run.HasStatus(kFitterHaltedAfterPull), c.keys_held);
  }
  // An id that is not one of the assistant's commands is reported as not handled. A known command
  // whose preconditions hold it back still returns true, as rows two and three show.
  EXPECT_FALSE(passes.OnCommand(1));
}

TEST_F(FitterPassesTest, AServiceClickRunsTheUsersWizardWhenItsPreconditionsHold) {
  facts.certificate = true;
  AddFinding(kUsersClass);
  window.keys_held = true;
  passes.OnCommand(kCommandUsers);
  EXPECT_EQ(tasks.steps, StepLog{kUsers});
}

// The fault this guards against: once one pass had seen progress, later
// passes without any were never taken for stalled.
TEST_F(FitterPassesTest, APassWithoutProgressAfterTheFirstHaltsThePasses) {
  // Nothing forces the pull in this test, so these facts have to let it run.
  facts.source = facts.transfer = true;
  // A lined-up answer would be used up after one step; `otherwise` keeps the pull unfinished
  // through all three passes.
  tasks.otherwise[kPull] = kResultNotYet;
  passes.SetMode(kFitterModeQuick);
  ReportProgressOnEveryStep(kPull);
  Start();
  NextPass();
  EXPECT_FALSE(passes.HasStatus(kFitterHalted)) << "progress in the second pass";

  // The task exists by now, so the callback has to be cleared on the task itself; changing the
  // set's map would come too late.
  tasks.Task(kPull).on_step = nullptr;
  NextPass();
  EXPECT_TRUE(passes.HasStatus(kFitterHalted));
  EXPECT_TRUE(passes.HasStatus(kFitterFinished));
  // One delay from the sweep and one after each of the first two passes. The third pass halts and
  // arms nothing, which is why there are three entries and not four.
  EXPECT_EQ(window.pass_timers, (std::vector<DWORD>{kFitterSweepDelayMs, kFitterPassDelayMs, kFitterPassDelayMs}));
}

// A transfer that reports zero bytes must still count as stalled, otherwise such reports would
// keep the passes going for ever. One byte is the smallest count that sets the flag.
TEST_F(FitterPassesTest, AByteCountOfZeroIsNoProgress) {
  passes.OnTransferProgress(0);
  EXPECT_FALSE(passes.HasStatus(kFitterTransferProgress));
  passes.OnTransferProgress(1);
  EXPECT_TRUE(passes.HasStatus(kFitterTransferProgress));
}

// A failed release pull halts, runs the check-up again and stores an empty
// release transfer, so that the next push is due.
TEST_F(FitterPassesTest, AFailedReleasePullHaltsAfterThePullAndStoresAnEmptyTransfer) {
  facts.source = facts.transfer = true;
  // The failure is the third answer. The first pass does not get that far, hence no stored
  // transfer after Start, and the second pass does.
  tasks.answers[kPull] = {kResultDone, kResultDone, kResultFailed};
  passes.SetMode(kFitterModeQuick);
  ReportProgressOnEveryStep(kPull);
  Start();
  EXPECT_EQ(facts.empty_transfers_stored, 0);
  NextPass();
  EXPECT_TRUE(passes.HasStatus(kFitterHalted));
  EXPECT_TRUE(passes.HasStatus(kFitterHaltedAfterPull));
  EXPECT_EQ(facts.empty_transfers_stored, 1);
  // An unforced quick pass does not run the check-up, so its task can only be in the set because
  // the failed pull called for it.
  EXPECT_TRUE(tasks.Has(kCheckUp)) << "the check-up ran again";
  EXPECT_TRUE(passes.HasStatus(kFitterFinished));

  const FitterControls halted = passes.GetControls(true);
  EXPECT_EQ(halted.stop_text, kTextFitterContinue);
  EXPECT_TRUE(halted.stop_shown);
  EXPECT_TRUE(halted.stop_enabled);

  // The count is taken just before the click because only the increase matters: continuing posts
  // one new sweep and starts counting passes from zero.
  const int sweeps = window.sweeps_posted;
  passes.OnStopContinue();
  EXPECT_FALSE(passes.HasStatus(kFitterHalted | kFitterHaltedAfterPull));
  EXPECT_EQ(window.sweeps_posted, sweeps + 1);
  EXPECT_EQ(passes.GetPassCount(), 0);
}

TEST_F(FitterPassesTest, StopHaltsAndAbortsEveryTaskAndContinueSweepsAgain) {
  tasks.otherwise[kCheckUp] = kResultNotYet;
  passes.SetMode(kFitterModeCheckUp);
  // Without progress a pass would halt by itself as stalled, and the halt below would no longer
  // prove that the button caused it.
  ReportProgressOnEveryStep(kCheckUp);
  Start();
  EXPECT_EQ(passes.GetControls(true).stop_text, kTextFitterStop);
  passes.OnStopContinue();
  EXPECT_TRUE(passes.HasStatus(kFitterHalted));
  EXPECT_EQ(tasks.Task(kCheckUp).cancels, 1);
  EXPECT_FALSE(passes.GetControls(true).stop_enabled) << "a pass is still pending";

  NextPass();  // the armed pass ends the passes
  EXPECT_TRUE(passes.HasStatus(kFitterFinished));
  passes.OnStopContinue();
  EXPECT_FALSE(passes.HasStatus(kFitterHalted));
  // The click on Continue only posted the sweep; the fake window does not deliver it, so the test
  // does.
  passes.OnSweep();
  NextPass();
  EXPECT_FALSE(passes.HasStatus(kFitterHalted));
  EXPECT_EQ(tasks.steps.size(), 3u);
}

// Closing by itself: only with clean findings and only when asked, 1.5 s
// after the pass that ends the work, and OK only when closing is allowed.
TEST_F(FitterPassesTest, TheDialogClosesByItselfOnlyWithCleanFindings) {
  struct Case {
    bool close_when_done;
    bool finding;
    bool closes;
  };
  const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "close " << c.close_when_done << " finding " << c.finding);
    FakeTasks fresh;
    FakeFacts none;
    FakeWindow view;
    CFitterPasses run(fresh, none, view);
    run.SetMode(kFitterModeCheckUp);
    if (c.close_when_done) run.SetStatus(kFitterCloseWhenDone);
    if (c.finding) {
      // The finding is raised from inside the step, so it is there when the same pass decides
      // whether to close. Making the task here, before the sweep, lets the callback be set on it
      // directly; the passes then find this task and make no other.
      fresh.Task(kCheckUp).on_step = [&run] {
        run.Findings().AddNotice(CComVariant(kLinksClass), CComVariant(), CComVariant(), CComVariant(),
                                 CComVariant());
      };
    }
    run.Sweep();
    run.OnSweep();
    run.OnPassTimer();
    EXPECT_TRUE(run.HasStatus(kFitterFinished));
    EXPECT_EQ(view.close_timers, c.closes ? std::vector<DWORD>{kFitterCloseDelayMs} : std::vector<DWORD>{});
    EXPECT_EQ(run.HasStatus(kFitterCloseArmed), c.closes);
    if (c.closes) {
      // An armed timer refuses closing until it fires. OnCloseTimer then posts one OK and allows
      // closing, so that this OK can go through.
      EXPECT_FALSE(run.IsClosingAllowed()) << "the close timer is pending";
      run.OnCloseTimer();
      EXPECT_EQ(view.oks_posted, 1);
      EXPECT_TRUE(run.IsClosingAllowed());
    }
    // OK depends on the findings alone: row three does not close by itself, yet its button is
    // enabled.
    EXPECT_EQ(run.GetControls(true).ok_enabled, !c.finding);
  }
}

TEST_F(FitterPassesTest, FindingsKeepOkDisabledAndTheCheckBoxBlinkingUntilTicked) {
  passes.SetMode(kFitterModeCheckUp);
  tasks.Task(kCheckUp).on_step = [this] { AddFinding(kLinksClass); };
  Start();
  FitterControls controls = passes.GetControls(true);
  EXPECT_TRUE(controls.acknowledgement_shown);
  EXPECT_FALSE(controls.ok_enabled);
  EXPECT_TRUE(controls.blinking);
  EXPECT_FALSE(passes.GetControls(false).blinking) << "only over the summary view";

  // The finding itself stays; ticking the box is enough to enable OK and end the blinking.
  passes.SetAcknowledged(true);
  controls = passes.GetControls(true);
  EXPECT_TRUE(controls.ok_enabled);
  EXPECT_FALSE(controls.blinking);
}

// Two sweeps arrive before a single tick. If each counted as a pass of its own, one would remain
// pending after the tick, leaving the dialog busy and closing refused.
TEST_F(FitterPassesTest, ASweepWhileAPassIsDueStillEndsInOnePass) {
  passes.SetMode(kFitterModeCheckUp);
  passes.Sweep();
  passes.OnSweep();
  passes.OnCommand(kCommandSweep);
  passes.OnSweep();
  EXPECT_TRUE(passes.IsBusy());
  passes.OnPassTimer();  // the one timer fires once
  EXPECT_FALSE(passes.IsBusy());
  EXPECT_TRUE(passes.IsClosingAllowed());
  passes.OnPassTimer();  // a stray tick runs nothing
  EXPECT_EQ(tasks.steps, StepLog{kCheckUp});
}

// With a finding about the links a release pull that did not run starts
// afresh, so that it looks again once the links are put right.
TEST_F(FitterPassesTest, AReleasePullThatDidNotRunIsResetWhileTheLinksNeedWork) {
  facts.source = true;
  FakeTask& pull = tasks.Task(kPull);
  pull.SetState(kStateDone);
  // The service click keeps the pull unforced, so it does not run, and the done state set above
  // makes a reset visible. The first click, without a finding, must leave that state alone.
  window.keys_held = true;
  passes.OnCommand(kCommandClearingPull);
  EXPECT_EQ(pull.GetState(), kStateDone);
  AddFinding(kLinksClass);
  passes.OnCommand(kCommandClearingPull);
  EXPECT_EQ(pull.GetState(), configurators::kStateCreated);
  EXPECT_TRUE(tasks.steps.empty());
}

TEST_F(FitterPassesTest, AnArmedCloseStopsFurtherPasses) {
  passes.SetMode(kFitterModeCheckUp);
  passes.SetStatus(kFitterCloseWhenDone);
  Start();
  // Asserted because the rest proves nothing unless the close is armed: the further sweep and tick
  // must not add a step to the one from Start.
  ASSERT_TRUE(passes.HasStatus(kFitterCloseArmed));
  passes.OnSweep();
  passes.OnPassTimer();
  EXPECT_EQ(tasks.steps.size(), 1u);
}

// The release pull's timer: the passes go on for two minutes after the
// first pass that met the pull task, then halt.
TEST_F(FitterPassesTest, TheReleasePullTimerHaltsThePassesAfterTwoMinutes) {
  struct Case {
    ULONGLONG after_ms;
    bool halted;
  };
  // The limit itself still passes: at 120000 ms the passes go on, one millisecond later they halt.
  // The clock moves only through Advance, so the elapsed time is exact.
  const Case cases[] = {{120000, false}, {120001, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after_ms);
    FakeTasks fresh;
    FakeFacts facts_here;
    facts_here.source = facts_here.transfer = true;
    FakeWindow view;
    CFitterPasses run(fresh, facts_here, view);
    // Must come before Task(kPull) below, which copies this value as it makes the task.
    fresh.otherwise[kPull] = kResultNotYet;
    run.SetMode(kFitterModeQuick);
    // Progress on every step keeps the check for stalled passes from halting first, so a halt here
    // can only come from the timer.
    fresh.Task(kPull).on_step = [&run] { run.OnTransferProgress(1); };
    run.Sweep();
    run.OnSweep();
    run.OnPassTimer();  // makes the pull task
    run.OnPassTimer();  // starts its timer
    clock.Advance(c.after_ms);
    run.OnPassTimer();
    EXPECT_EQ(run.HasStatus(kFitterHalted), c.halted);
    EXPECT_EQ(fresh.Task(kPull).GetTimer(false)->IsStarted(), !c.halted);
  }
}

// "Clearing-Push-OD" pushes again when the push is done; the plain push
// leaves a done task alone.
TEST_F(FitterPassesTest, OnlyTheOverdrivePushRunsADonePushTask) {
  facts.user = facts.target = true;
  FakeTask& push = tasks.Task(kPush);
  push.SetState(kStateDone);
  // A plain click forces, yet forcing does not restart a push that is already done.
  passes.OnCommand(kCommandClearingPush);
  EXPECT_TRUE(tasks.steps.empty());
  passes.OnCommand(kCommandClearingPushOverdrive);
  EXPECT_EQ(tasks.steps, StepLog{kPush});
  // The flag tells this push from one that ran because it was due, which leaves it at 0.
  EXPECT_EQ(push.GetTransferFlag(), 1);
}

TEST_F(FitterPassesTest, ADuePushRunsInThePassesWithoutForcing) {
  facts.user = facts.target = facts.push_due = true;
  // The push starts out as done, so its step shows that being due is enough to run it again.
  tasks.Task(kPush).SetState(kStateDone);
  passes.SetMode(kFitterModeFull);
  Start();
  EXPECT_EQ(tasks.steps, (StepLog{kConfig, kPush}));
  EXPECT_EQ(tasks.Task(kPush).GetTransferFlag(), 0);
}

// An installer package already received is never fetched again.
TEST_F(FitterPassesTest, AnInstallerPackageAlreadyThereMarksItsPullDone) {
  for (const bool forced : {false, true}) {
    SCOPED_TRACE(forced);
    FakeTasks fresh;
    FakeFacts facts_here;
    facts_here.name = facts_here.source = facts_here.package = true;
    FakeWindow view;
    CFitterPasses run(fresh, facts_here, view);
    if (forced) run.SetStatus(kFitterForced);
    // A plain click would set the forcing by itself, so the unforced row has to click with the
    // service keys held.
    view.keys_held = !forced;
    run.OnCommand(kCommandInstallerPull);
    EXPECT_TRUE(fresh.steps.empty());
    EXPECT_EQ(fresh.Task(kMsi).GetState(), kStateDone);
  }
}

// No package received: the pull halts and starts afresh next time; a
// package received offers the installation.
TEST_F(FitterPassesTest, TheInstallerPullHaltsWithoutAPackageAndOffersTheInstallationWithOne) {
  struct Case {
    bool pending;
    LONG last_answer;
    bool halted;
    bool install_reset;
  };
  // Row one halts although its steps answer done, because nothing is pending. Row two halts on the
  // failed step. Only row three, with a package pending and the last step done, resets the
  // installation.
  const Case cases[] = {{false, kResultDone, true, false},
                        {true, kResultFailed, true, false},
                        {true, kResultDone, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pending " << c.pending << " answer " << c.last_answer);
    FakeTasks fresh;
    FakeFacts facts_here;
    facts_here.name = facts_here.source = true;
    FakeWindow view;
    CFitterPasses run(fresh, facts_here, view);
    view.keys_held = true;
    run.OnCommand(kCommandInstallerPull);  // made: prepared and transferred
    FakeTask& pull = fresh.Task(kMsi);
    pull.pending = c.pending;
    // Set on the task because it was made by the first click. The second run takes two steps, so
    // the second answer is the one that decides.
    pull.answers = {kResultDone, c.last_answer};
    FakeTask& install = fresh.Task(kInstall);
    // Done beforehand, so that leaving this state shows the installation being offered again.
    install.SetState(kStateDone);
    run.OnCommand(kCommandInstallerPull);
    EXPECT_EQ(run.HasStatus(kFitterHalted), c.halted);
    EXPECT_EQ(install.GetState() != kStateDone, c.install_reset);
    if (c.halted) {
      EXPECT_EQ(pull.GetState(), configurators::kStateCreated);
    }
  }
}

TEST_F(FitterPassesTest, TheFailuresOfATaskHaltOrResetAsItsRunSays) {
  struct Case {
    LONG command;
    LONG key;
    LONG answer;
    bool halted;
  };
  // For the configuration pull and the push a cancel halts the passes while a failure does not;
  // for the users wizard both halt. Whatever the outcome, the task must end in the created state,
  // ready to start over.
  const Case cases[] = {
      {kCommandSettings, kSettings, kResultFailed, true},   {kCommandConfigPull, kConfig, kResultCancelled, true},
      {kCommandConfigPull, kConfig, kResultFailed, false},  {kCommandUsers, kUsers, kResultCancelled, true},
      {kCommandUsers, kUsers, kResultFailed, true},         {kCommandClearingPush, kPush, kResultCancelled, true},
      {kCommandClearingPush, kPush, kResultFailed, false},  {kCommandInstallerInstall, kInstall, kResultFailed, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "command " << c.command << " answer " << c.answer);
    FakeTasks fresh;
    FakeFacts none;
    FakeWindow view;
    CFitterPasses run(fresh, none, view);
    // Lined up in the set because the command below makes the task. The click is a plain one, so
    // it runs without any facts.
    fresh.answers[c.key] = {c.answer};
    run.OnCommand(c.command);
    EXPECT_EQ(run.HasStatus(kFitterHalted), c.halted);
    EXPECT_EQ(fresh.Task(c.key).GetState(), configurators::kStateCreated);
  }
}

TEST_F(FitterPassesTest, ResetStartsEveryTaskAfresh) {
  FakeTask& check_up = tasks.Task(kCheckUp);
  check_up.SetState(kStateDone);
  // State and progress are both moved off their initial values so that the reset of each can be
  // seen. The reset also cancels the task once.
  check_up.SetPartsDone(3);
  tasks.Task(kPush).SetState(kStateDone);
  passes.OnCommand(kCommandReset);
  EXPECT_EQ(check_up.GetState(), configurators::kStateCreated);
  EXPECT_EQ(check_up.GetPartsDone(), 0);
  EXPECT_EQ(tasks.Task(kPush).GetState(), configurators::kStateCreated);
  EXPECT_EQ(check_up.cancels, 1);
}

// The built-in texts only stand in without a bundle: both languages carry
// every one of them.
TEST(AssistantTexts, EveryBuiltInTextIsInTheLanguageBundles) {
  // The German bundle is loaded first because the English one is given a pointer to it, and it is
  // declared first so that it outlives the English one.
  kelo::app::CResourceBundle reference;
  std::string error;
  ASSERT_TRUE(reference.Load(KELO_SOURCE_DIR "/resources/lang/deu", nullptr, &error)) << error;
  kelo::app::CResourceBundle english;
  ASSERT_TRUE(english.Load(KELO_SOURCE_DIR "/resources/lang/eng", &reference, &error)) << error;
  for (UINT id : AssistantTextIds()) {
    // EXPECT rather than ASSERT lets one run list every missing id, in both languages.
    EXPECT_TRUE(reference.HasString(id)) << "deu lacks " << id;
    EXPECT_TRUE(english.HasString(id)) << "eng lacks " << id;
  }
}

}  // namespace
}  // namespace kelo::dialogs::assistant
