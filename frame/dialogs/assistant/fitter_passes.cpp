/*
 * Drives the set-up tasks in repeated timed passes until they are done or the run is halted. Sweep
 * posts a message, OnSweep arms the pass timer, and OnPassTimer enters RunPass, which steps the
 * task groups chosen by the mode and then arms the next pass or ends the run. A task's result
 * steers the rest by resetting other tasks to their created state, so that a following pass takes
 * them up again. The status flags, the busy counter and the findings array are shared by all of
 * this, and the window is told when flags or counter change.
 */
#include "frame/dialogs/assistant/fitter_passes.h"

#include "platform/atl/ccomvariant.h"
#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/configurators.h"

namespace kelo::dialogs::assistant {

using kelo::corelib::CNoticeContent;
using kelo::corelib::CNoticeContentArray;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using configurators::CConfigurator;
using configurators::kKeyManuallyCheckUp;
using configurators::kKeyManuallyMaintenance;
using configurators::kKeyManuallyMsiInstall;
using configurators::kKeyManuallySettings;
using configurators::kKeyManuallyUsers;
using configurators::kKeyPullClearing;
using configurators::kKeyPullConfig;
using configurators::kKeyPullMsi;
using configurators::kKeyPushClearing;
using configurators::kResultCancelled;
using configurators::kResultDone;
using configurators::kResultFailed;
using configurators::kStateCreated;
using configurators::kStateDone;
using configurators::kStateTransferring;

namespace {

// The store classes the findings name.
constexpr LPCOLESTR kClassCompany = u"{12019620-B4D2-4D12-9062-C0F0EE90EC34}";
constexpr LPCOLESTR kClassCertificate = u"{7AF68254-51CD-446E-A430-2049DFEBC9EF}";
constexpr LPCOLESTR kClassLinks = u"{47BC6AFC-CEF1-471A-9D0B-B6AECBFC77EE}";
constexpr LPCOLESTR kClassFacility = u"{AD1158B5-6964-4774-8414-AD3065F22021}";
constexpr LPCOLESTR kClassUsers = u"{F6CA7404-EE46-49FD-9656-F3C000CAE104}";

// All three parts of a configuration: stock, devices, links.
constexpr LONG kConfigParts = 7;
// Stages do not wait for their workers: the passes come back.
constexpr LONG kStepNoWait = 1;

bool IsDone(const CConfigurator& task) { return task.GetState() == kStateDone; }

// Task kinds whose messages belong in both views.
bool WritesToBothViews(LONG kind) {
  return kind == configurators::kKindPullClearing || kind == configurators::kKindPushClearing ||
         kind == configurators::kKindManuallyCheckUp || kind == configurators::kKindManuallyMaintenance;
}

}  // namespace

// GetFirst and GetNext take no position, so the set keeps it. Collecting the tasks first lets
// callers cancel or reset them without depending on that walk.
std::vector<CManagedObjectPtr<CConfigurator>> CFitterConfiguratorTasks::All() {
  std::vector<CManagedObjectPtr<CConfigurator>> all;
  for (CManagedObjectPtr<CConfigurator> task = tasks_.GetFirst(); task; task = tasks_.GetNext())
    all.push_back(task);
  return all;
}

// Keeps the counter raised for a whole run, early returns included. Scopes nest: a check-up inside
// a pass takes the counter from 1 to 2 and back to 1, so the dialog stays busy until the outermost
// run has left.
class CFitterPasses::BusyScope {
 public:
  explicit BusyScope(CFitterPasses& passes) : passes_(passes) { passes_.BusyUp(); }
  ~BusyScope() { passes_.BusyDown(); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  CFitterPasses& passes_;
};

CFitterPasses::CFitterPasses(IFitterTasks& tasks, IFitterFacts& facts, IFitterWindow& window)
    : tasks_(tasks), facts_(facts), window_(window), findings_(MakeManaged<CNoticeContentArray>()) {}

void CFitterPasses::SetStatus(DWORD flags) {
  const DWORD before = status_;
  status_ |= flags;
  if (status_ != before) window_.OnStateChanged();
}

void CFitterPasses::ClearStatus(DWORD flags) {
  const DWORD before = status_;
  status_ &= ~flags;
  if (status_ != before) window_.OnStateChanged();
}

void CFitterPasses::BusyUp() {
  ++busy_;
  window_.OnStateChanged();
}

void CFitterPasses::BusyDown() {
  --busy_;
  window_.OnStateChanged();
}

void CFitterPasses::SetAcknowledged(bool acknowledged) {
  acknowledged_ = acknowledged;
  window_.OnStateChanged();
}

// --- Timers and messages; every pending one counts as busy. ---------------

void CFitterPasses::Sweep() {
  BusyUp();
  window_.PostSweep();
}

void CFitterPasses::OnSweep() {
  // Arming comes before the message's count is given back, so the counter does not touch zero in
  // between: from 1 it goes to 2 and back to 1. With a pass already armed it goes from 2 to 1.
  ArmPass(kFitterSweepDelayMs);
  BusyDown();  // the message handled
}

// The window has one pass timer: arming it again moves it and still ends
// in one pass, so it counts once.
void CFitterPasses::ArmPass(DWORD delay_ms) {
  if (!pass_armed_) BusyUp();
  pass_armed_ = true;
  window_.ArmPassTimer(delay_ms);
}

void CFitterPasses::OnPassTimer() {
  // A tick without an armed pass has no count to give back; going on would take away one that
  // belongs to something else.
  if (!pass_armed_) return;
  pass_armed_ = false;
  BusyDown();
  // Once the close timer is armed no further pass runs, as it could reset tasks or change the
  // findings just before the dialog closes.
  if (HasStatus(kFitterCloseArmed)) return;
  RunPass();
}

void CFitterPasses::OnCloseTimer() {
  // The close timer's own count has to go first, because IsClosingAllowed refuses while anything
  // is busy.
  BusyDown();
  window_.PostOk();
}

void CFitterPasses::OnTransferProgress(ULONGLONG bytes) {
  if (bytes != 0) SetStatus(kFitterTransferProgress);
}

// --- Findings and closing. ---------------------------------------------------

bool CFitterPasses::HasFinding(LPCOLESTR store_class, LPCOLESTR second_class) const {
  CManagedObjectPtr<CNoticeContent> pattern = MakeManaged<CNoticeContent>(2);
  pattern->SetSource(CComVariant(store_class));
  if (second_class != nullptr) pattern->SetValue1(CComVariant(second_class));
  return findings_->Contains(pattern.Get());
}

bool CFitterPasses::HasDeliveryFinding() const {
  return HasFinding(kClassCompany, kClassCertificate) || HasFinding(kClassLinks, nullptr) ||
         HasFinding(kClassFacility, nullptr);
}

bool CFitterPasses::AreFindingsClean() const {
  const CNoticeContent any_finding;
  // An empty findings array alone proves nothing before a check-up task exists. Until then the
  // findings count as not clean, and closing needs the acknowledgement.
  return tasks_.Get(kKeyManuallyCheckUp, false) && !findings_->Contains(&any_finding);
}

bool CFitterPasses::IsClosingAllowed() const { return !IsBusy() && (AreFindingsClean() || acknowledged_); }

bool CFitterPasses::ArePassesOver() const {
  // HasStatus answers true for either of the two flags. A halted run is therefore over even with
  // unfinished tasks, and so is a run whose task set is empty.
  if (HasStatus(kFitterHalted | kFitterHaltedAfterPull)) return true;
  for (const auto& task : tasks_.All())
    if (!IsDone(*task)) return false;
  return true;
}

FitterControls CFitterPasses::GetControls(bool summary_visible) const {
  FitterControls controls;
  const bool clean = AreFindingsClean();
  const bool halted = HasStatus(kFitterHalted);
  const bool after_pull = HasStatus(kFitterHaltedAfterPull);
  controls.acknowledgement_shown = !clean;
  controls.progress_shown = IsBusy();
  controls.stop_text = halted ? kTextFitterContinue : kTextFitterStop;
  controls.stop_shown = IsBusy() || halted || after_pull;
  // Disabled only while a requested halt is still winding down: busy and halted gives a greyed
  // "continue" button until the counter reaches zero. A halt after a failed clearing pull leaves
  // it enabled even then.
  controls.stop_enabled = !(IsBusy() && halted && !after_pull);
  controls.ok_enabled = IsClosingAllowed();
  controls.blinking = summary_visible && tasks_.Get(kKeyManuallyCheckUp, false) && !IsBusy() && ArePassesOver() &&
                      !acknowledged_;
  controls.task_buttons_enabled = !IsBusy();
  return controls;
}

// --- Task access. ------------------------------------------------------------

CManagedObjectPtr<CConfigurator> CFitterPasses::GetTask(LONG key, bool create) {
  // Looks without creating first, so that the findings array and the window's notice are attached
  // just once, when the task is made. Creating a task directly through tasks_ would skip both.
  CManagedObjectPtr<CConfigurator> task = tasks_.Get(key, false);
  if (task || !create) return task;
  task = tasks_.Get(key, true);
  if (!task) return task;
  task->SetNoticeContents(findings_);
  window_.AttachTask(*task, WritesToBothViews(task->GetKind()) ? kReceiverBoth : kReceiverDetail);
  return task;
}

CFitterPasses::PullTask CFitterPasses::GetPullTask(LONG key, LONG parts) {
  PullTask pull{tasks_.Get(key, false), false};
  if (pull.task) return pull;
  pull.task = GetTask(key, true);
  if (!pull.task) return pull;
  pull.created = true;
  pull.task->SetParts(parts);
  // A new pull stops after its transfer; the next run finishes it.
  pull.task->SetTargetState(kStateTransferring);
  return pull;
}

// Puts an existing task back to its start without removing it from the set. It is then no longer
// done, so ArePassesOver turns false unless the run is halted, and another pass steps it. A task
// that was never made is left alone.
void CFitterPasses::ResetTask(LONG key) {
  CManagedObjectPtr<CConfigurator> task = tasks_.Get(key, false);
  if (!task) return;
  task->CancelAndClose();
  task->SetState(kStateCreated);
  task->SetPartsDone(0);
}

void CFitterPasses::ResetTasks(std::initializer_list<LONG> keys) {
  for (const LONG key : keys) ResetTask(key);
}

void CFitterPasses::ResetAllTasks() {
  for (const auto& task : tasks_.All()) {
    task->CancelAndClose();
    task->SetState(kStateCreated);
    task->SetPartsDone(0);
  }
}

void CFitterPasses::RestartClearingPullTimer() {
  if (CManagedObjectPtr<CConfigurator> pull = tasks_.Get(kKeyPullClearing, false)) pull->GetTimer(true)->Start(true);
}

// Carries a pull through its two stages. A new task gets one step towards the transfer. A later
// call steps the transfer again and, when something is pending, moves the target on to done and
// steps once more to apply it. With `check` set, nothing pending and no force, the task is marked
// done and `ran` stays false, which callers treat apart from a result.
CFitterPasses::PullOutcome CFitterPasses::RunPull(CConfigurator& task, bool created, bool check, LONG parts) {
  if (created) return {true, task.Step(kStepNoWait)};
  const LONG target = task.GetTargetState();
  task.SetTargetState(kStateTransferring);
  LONG result = task.Step(kStepNoWait);
  // The old target is put back before it is examined below: if it is still the transfer state, the
  // finishing stage has not been started yet.
  task.SetTargetState(target);
  if (check && !task.HasPending(parts) && !HasStatus(kFitterForced)) {
    // Nothing received to apply: the pull is over without a finish.
    task.SetState(kStateDone);
    return {false, result};
  }
  if (task.GetTargetState() == kStateTransferring) {
    task.SetTargetState(kStateDone);
    result = task.Step(kStepNoWait);
  }
  return {true, result};
}

// --- The runs. -----------------------------------------------------------------

void CFitterPasses::RunMaintenance() {
  BusyScope busy(*this);
  if (CManagedObjectPtr<CConfigurator> task = GetTask(kKeyManuallyMaintenance, true)) task->Step(kStepNoWait);
}

void CFitterPasses::RunCheckUp() {
  BusyScope busy(*this);
  CManagedObjectPtr<CConfigurator> task = GetTask(kKeyManuallyCheckUp, true);
  if (!task) return;
  // Cleared only at the start of a check-up. One that needs several steps keeps what its earlier
  // steps found.
  if (task->GetState() == kStateCreated) findings_->Clear();
  task->Step(kStepNoWait);
  window_.OnStateChanged();
}

void CFitterPasses::RunSettings() {
  BusyScope busy(*this);
  // Settings run only when forced; an ordinary pass leaves here without making the task.
  if (!HasStatus(kFitterForced)) return;
  CManagedObjectPtr<CConfigurator> task = GetTask(kKeyManuallySettings, true);
  if (!task || IsDone(*task)) return;
  const LONG result = task->Step(kStepNoWait);
  if (result == kResultFailed) {
    Halt();
    ResetTask(kKeyManuallySettings);
  } else if (result == kResultDone) {
    ResetTasks({kKeyManuallyCheckUp, kKeyPullClearing, kKeyPullConfig});
  }
}

void CFitterPasses::RunConfigPull() {
  BusyScope busy(*this);
  if (!NotHalted()) return;
  PullTask pull = GetPullTask(kKeyPullConfig, kConfigParts);
  if (!pull.task || IsDone(*pull.task)) return;
  const PullOutcome outcome = RunPull(*pull.task, pull.created, false, kConfigParts);
  // A cancelled pull halts the run, while a failed one is merely reset, so that a later pass can
  // try again. Any other result leaves the task as it stands for the next pass to step on.
  if (outcome.result == kResultCancelled) {
    Halt();
    ResetTask(kKeyPullConfig);
  } else if (outcome.result == kResultFailed) {
    ResetTask(kKeyPullConfig);
  } else if (outcome.result == kResultDone) {
    ResetTask(kKeyManuallyCheckUp);
  }
}

void CFitterPasses::RunClearingPull() {
  BusyScope busy(*this);
  if (!NotHalted() || !Met(facts_.IsSourceEnabled())) return;
  PullOutcome outcome;
  if (Met(facts_.HasClearingTransfer())) {
    PullTask pull = GetPullTask(kKeyPullClearing, 0);
    if (pull.task && !IsDone(*pull.task)) outcome = RunPull(*pull.task, pull.created, true, 0);
  }
  // Reached without a transfer entry, without a task, with a task already done, or when RunPull
  // found nothing to apply.
  if (!outcome.ran) {
    // What the check-up found about the company, links or facility changes
    // what a pull would bring: look again next time.
    if (HasDeliveryFinding()) ResetTask(kKeyPullClearing);
    return;
  }
  if (outcome.result == kResultFailed) {
    // The check-up is repeated at once, since the halt set below keeps RunPass from arming another
    // pass that would do it.
    ResetTask(kKeyManuallyCheckUp);
    RunCheckUp();
    SetStatus(kFitterHalted | kFitterHaltedAfterPull);
    // Without it the next push would not know that it is due.
    if (FAILED(facts_.StoreEmptyClearingTransfer()))
      window_.Write(kReceiverDetail, "\nThe release transfer entry could not be stored.");
  } else if (outcome.result == kResultDone) {
    // The pull resets itself too, so the next pass asks again for more. That repetition can end
    // once RunPull finds nothing pending and marks the task done.
    ResetTasks({kKeyManuallyCheckUp, kKeyPullConfig, kKeyPullClearing});
  }
}

void CFitterPasses::RunUsers() {
  BusyScope busy(*this);
  if (!NotHalted() || !Met(facts_.CompanyHasCertificate()) || !Met(HasFinding(kClassUsers, nullptr)) ||
      !Met(!facts_.HasUser()))
    return;
  CManagedObjectPtr<CConfigurator> task = GetTask(kKeyManuallyUsers, true);
  if (!task) return;
  const LONG result = task->Step(kStepNoWait);
  if (result == kResultCancelled) {
    Halt();
  } else if (result == kResultFailed) {
    Halt();
    ResetTasks({kKeyManuallyCheckUp, kKeyManuallyUsers});
  } else if (result == kResultDone) {
    ResetTask(kKeyManuallyCheckUp);
  }
}

void CFitterPasses::RunClearingPush(bool overdrive) {
  BusyScope busy(*this);
  if (!NotHalted() || !Met(facts_.HasUser()) || !Met(facts_.IsTargetEnabled())) return;
  const bool due = facts_.IsClearingPushDue();
  // A push that is due starts afresh even if an earlier one is done. Without this the IsDone test
  // below would skip it.
  if (due) ResetTask(kKeyPushClearing);
  if (!due && !HasDeliveryFinding() && !HasStatus(kFitterForced)) return;
  CManagedObjectPtr<CConfigurator> task = GetTask(kKeyPushClearing, true);
  if (!task || (IsDone(*task) && !overdrive)) return;
  // Written before each step in both directions, so that an overdrive push does not leave its flag
  // behind for the next ordinary one.
  task->SetTransferFlag(overdrive ? 1 : 0);
  const LONG result = task->Step(kStepNoWait);
  if (result == kResultCancelled) {
    Halt();
  } else if (result == kResultFailed) {
    ResetTask(kKeyPushClearing);
  } else if (result == kResultDone) {
    ResetTasks({kKeyManuallyCheckUp, kKeyPullClearing, kKeyPullConfig});
    RestartClearingPullTimer();
  }
}

void CFitterPasses::RunInstallerPull() {
  BusyScope busy(*this);
  if (!NotHalted() || !Met(facts_.IsInstallationNameKnown()) || !Met(facts_.IsSourceEnabled())) return;
  // The task is made even if the package is already here: RunInstallerInstall asks for its
  // presence in the set, and marking it done lets ArePassesOver hold.
  PullTask pull = GetPullTask(kKeyPullMsi, 0);
  if (!pull.task) return;
  // A package already here is not fetched again, forced or not.
  if (facts_.HasInstallerPackage()) {
    pull.task->SetState(kStateDone);
    return;
  }
  if (IsDone(*pull.task)) return;
  window_.Write(kReceiverSummary, "\n");
  window_.WriteText(kReceiverSummary, kTextFitterInstallerPull);
  window_.Write(kReceiverSummary, "...");
  const PullOutcome outcome = RunPull(*pull.task, pull.created, true, 0);
  // Unlike in the clearing pull, receiving nothing counts as a failure here, because the package
  // is known to be absent at this point.
  if (!outcome.ran || outcome.result == kResultFailed) {
    Halt();
    ResetTask(kKeyPullMsi);
  } else if (outcome.result == kResultDone) {
    ResetTask(kKeyManuallyMsiInstall);
  }
}

void CFitterPasses::RunInstallerInstall() {
  BusyScope busy(*this);
  // The pull's task must exist, hence the place of this run after RunInstallerPull. A program
  // already set to run at exit keeps the installation from being stepped again, unless forced.
  if (!NotHalted() || !Met(facts_.IsInstallationNameKnown()) || !Met(facts_.HasInstallerPackage()) ||
      !Met(!facts_.HasProgramToRunAtExit()) || !Met(static_cast<bool>(tasks_.Get(kKeyPullMsi, false))))
    return;
  CManagedObjectPtr<CConfigurator> task = GetTask(kKeyManuallyMsiInstall, true);
  if (!task) return;
  const LONG result = task->Step(kStepNoWait);
  if (configurators::IsFailure(result)) Halt();
}

void CFitterPasses::RunQuickSequence() {
  RunSettings();
  RunConfigPull();
  RunClearingPull();
  RunInstallerPull();
}

void CFitterPasses::RunFullSequence() {
  RunSettings();
  RunConfigPull();
  RunClearingPull();
  RunUsers();
  RunClearingPush(false);
  RunInstallerPull();
  RunInstallerInstall();
}

// --- The pass. -----------------------------------------------------------------

void CFitterPasses::RunPass() {
  BusyScope busy(*this);
  // Cleared for every pass, so that a pass without progress is noticed.
  ClearStatus(kFitterTransferProgress);
  if (CManagedObjectPtr<CConfigurator> pull = tasks_.Get(kKeyPullClearing, false)) pull->GetTimer(true)->Start(false);

  window_.ClearSummary();
  const CString status_line = window_.GetStatusLine();
  if (!status_line.IsEmpty()) window_.Write(kReceiverSummary, status_line);

  if (mode_ & kFitterModeMaintenance) RunMaintenance();
  // The order matters when bits are combined. Mode 14 (2 + 4 + 8) runs the quick sequence, then
  // the check-up, then the full sequence, whose users and push steps act on the findings just
  // made.
  if (mode_ & kFitterModeQuick) RunQuickSequence();
  if (mode_ & kFitterModeCheckUp) RunCheckUp();
  if (mode_ & kFitterModeFull) {
    window_.Write(kReceiverSummary, "\n");
    window_.WriteText(kReceiverSummary, kTextFitterFullSequence);
    window_.Write(kReceiverSummary, "...");
    RunFullSequence();
    window_.WriteText(kReceiverSummary, kTextFitterStepDone);
  }

  // The first pass is exempt, as passes_ is still 0. From the second on, a pass that saw no bytes
  // arrive and leaves tasks unfinished halts the run. Maintenance passes are not counted, so they
  // do not bring this about by themselves.
  if (!HasStatus(kFitterTransferProgress) && passes_ != 0 && !ArePassesOver()) Halt();
  if (!(mode_ & kFitterModeMaintenance)) ++passes_;

  CManagedObjectPtr<CConfigurator> pull = tasks_.Get(kKeyPullClearing, false);
  // Asked after the progress test, so a halt set there or by a task also ends the run here, with
  // no further pass armed.
  if (ArePassesOver()) {
    SetStatus(kFitterFinished);
  } else if (pull && pull->GetTimer(true)->IsDue()) {
    Halt();
    pull->GetTimer(true)->Stop();
  } else {
    ArmPass(kFitterPassDelayMs);
  }

  if (ArePassesOver() && AreFindingsClean() && HasStatus(kFitterCloseWhenDone) && !HasStatus(kFitterCloseArmed)) {
    SetStatus(kFitterCloseArmed);
    // This count is held until OnCloseTimer, which keeps the dialog busy during the delay. The
    // flag set above keeps a second close timer from being armed.
    BusyUp();
    window_.ArmCloseTimer(kFitterCloseDelayMs);
  }
}

// --- The user's commands. ----------------------------------------------------------

void CFitterPasses::OnStopContinue() {
  // Counting from zero gives the run after a continue its exempt first pass again.
  passes_ = 0;
  if (HasStatus(kFitterHalted)) {
    ClearStatus(kFitterHalted | kFitterHaltedAfterPull);
    if (CManagedObjectPtr<CConfigurator> pull = tasks_.Get(kKeyPullClearing, false)) pull->GetTimer(true)->Stop();
    Sweep();
    return;
  }
  // The flag is set before the tasks are cancelled, so that runs which start afterwards already
  // see the halt. The task states are not reset here, and a continue picks the tasks up from where
  // they stand.
  SetStatus(kFitterHalted);
  for (const auto& task : tasks_.All()) task->Cancel();
}

bool CFitterPasses::OnCommand(int command) {
  // Ids are sorted out before the flags are touched, so that a foreign control id does not change
  // whether the runs are forced.
  switch (command) {
    case kCommandCheckUp: case kCommandSettings: case kCommandConfigPull: case kCommandUsers:
    case kCommandClearingPush: case kCommandClearingPushOverdrive: case kCommandClearingPull:
    case kCommandInstallerPull: case kCommandInstallerInstall: case kCommandSweep: case kCommandReset:
      break;
    default:
      return false;
  }
  // Held Shift and Control test the preconditions; a plain click forces.
  if (window_.AreServiceKeysHeld()) {
    ClearStatus(kFitterForced);
  } else {
    // The flag outlasts the command, so passes begun by a forced sweep are forced as well.
    // kFitterHalted is left set: forced runs get past it through NotHalted, but ArePassesOver
    // still holds, so such a sweep makes a single pass.
    SetStatus(kFitterForced);
    ClearStatus(kFitterHaltedAfterPull);
  }
  switch (command) {
    case kCommandCheckUp: RunCheckUp(); break;
    case kCommandSettings: RunSettings(); break;
    case kCommandConfigPull: RunConfigPull(); break;
    case kCommandUsers: RunUsers(); break;
    case kCommandClearingPush: RunClearingPush(false); break;
    case kCommandClearingPushOverdrive: RunClearingPush(true); break;
    case kCommandClearingPull: RunClearingPull(); break;
    case kCommandInstallerPull: RunInstallerPull(); break;
    case kCommandInstallerInstall: RunInstallerInstall(); break;
    case kCommandSweep: Sweep(); break;
    case kCommandReset: ResetAllTasks(); break;
    default: break;
  }
  return true;
}

}  // namespace kelo::dialogs::assistant
