// CFitterPasses: what the set-up assistant does with its configurator
// tasks, without its window. It steps the tasks in passes in a fixed order,
// decides from their results and from the check-up's findings which task
// runs again, and answers the state of the dialog's controls. The window
// (IFitterWindow) owns the timers, the views and the key state; the facts
// of the user file, the profile and the installation come through
// IFitterFacts, so that a test drives the passes with fake tasks.
//
// GUI thread only. A task step may serve window calls (a wizard runs
// modally inside it); the busy counter keeps the dialog from closing then.
#pragma once

#include <vector>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/corelib/notices/notice.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/configurators/configurator.h"
#include "frame/configurators/configurators.h"

namespace kelo::dialogs::assistant {

// Status flags.
inline constexpr DWORD kFitterForced = 0x1;
inline constexpr DWORD kFitterTransferProgress = 0x2;
inline constexpr DWORD kFitterCloseWhenDone = 0x10;
inline constexpr DWORD kFitterFinished = 0x100;
inline constexpr DWORD kFitterHalted = 0x10000;
inline constexpr DWORD kFitterCloseArmed = 0x1000000;
inline constexpr DWORD kFitterHaltedAfterPull = 0x10000000;

// Mode bits: which task groups a pass runs.
inline constexpr LONG kFitterModeMaintenance = 1;
inline constexpr LONG kFitterModeCheckUp = 2;
inline constexpr LONG kFitterModeQuick = 4;
inline constexpr LONG kFitterModeFull = 8;
// The run after the start: check-up and both sequences.
inline constexpr LONG kFitterModeAfterStart = kFitterModeCheckUp | kFitterModeQuick | kFitterModeFull;

// The message receivers: both views, the detail view, the summary view.
inline constexpr int kReceiverBoth = 0;
inline constexpr int kReceiverDetail = 1;
inline constexpr int kReceiverSummary = 2;

// Delays of the window's timers.
inline constexpr DWORD kFitterSweepDelayMs = 250;
inline constexpr DWORD kFitterPassDelayMs = 2000;
inline constexpr DWORD kFitterCloseDelayMs = 1500;

// The texts the passes write and the stop/continue button shows.
inline constexpr UINT kTextFitterStepDone = 4013;
inline constexpr UINT kTextFitterContinue = 4211;
inline constexpr UINT kTextFitterStop = 4212;
inline constexpr UINT kTextFitterFullSequence = 4214;
inline constexpr UINT kTextFitterInstallerPull = 4215;

// The commands of the service view's task buttons, by control id.
inline constexpr int kCommandCheckUp = 210;
inline constexpr int kCommandSettings = 212;
inline constexpr int kCommandConfigPull = 215;
inline constexpr int kCommandUsers = 216;
inline constexpr int kCommandClearingPush = 217;
inline constexpr int kCommandClearingPushOverdrive = 218;
inline constexpr int kCommandClearingPull = 219;
inline constexpr int kCommandInstallerPull = 220;
inline constexpr int kCommandInstallerInstall = 221;
inline constexpr int kCommandSweep = 222;
inline constexpr int kCommandReset = 223;

// The task set the passes run: CConfigurators in the program.
class IFitterTasks {
 public:
  virtual ~IFitterTasks() = default;
  // The task under the key; with `create` one is made when there is none.
  virtual kelo::corelib::CManagedObjectPtr<configurators::CConfigurator> Get(LONG key, bool create) = 0;
  // Every held task, in key order.
  virtual std::vector<kelo::corelib::CManagedObjectPtr<configurators::CConfigurator>> All() = 0;
};

// The program's task set, which makes each task on request.
class CFitterConfiguratorTasks : public IFitterTasks {
 public:
  explicit CFitterConfiguratorTasks(configurators::CConfigurators& tasks) : tasks_(tasks) {}
  kelo::corelib::CManagedObjectPtr<configurators::CConfigurator> Get(LONG key, bool create) override {
    return tasks_.Get(key, create);
  }
  std::vector<kelo::corelib::CManagedObjectPtr<configurators::CConfigurator>> All() override;

 private:
  configurators::CConfigurators& tasks_;
};

// What the passes ask of the user file, the profile and the installation.
class IFitterFacts {
 public:
  virtual ~IFitterFacts() = default;
  virtual bool CompanyHasCertificate() = 0;
  virtual bool HasUser() = 0;
  // An enabled entry in the stored data-feed source (target) list.
  virtual bool IsSourceEnabled() = 0;
  virtual bool IsTargetEnabled() = 0;
  virtual bool IsInstallationNameKnown() = 0;
  virtual bool HasInstallerPackage() = 0;
  virtual bool HasProgramToRunAtExit() = 0;
  // A release transfer entry (type 3) in the user file.
  virtual bool HasClearingTransfer() = 0;
  // The transfer list asks for a release push for the facility's text.
  virtual bool IsClearingPushDue() = 0;
  // Stores a release transfer entry with an empty text, so that the next
  // push finds itself due.
  virtual HRESULT StoreEmptyClearingTransfer() = 0;
};

// What the passes need of their window.
class IFitterWindow {
 public:
  virtual ~IFitterWindow() = default;
  // Both Shift and Control held now.
  virtual bool AreServiceKeysHeld() = 0;
  // Hands a new task its notice (for the receiver) and the notifier.
  virtual void AttachTask(configurators::CConfigurator& task, int receiver) = 0;
  virtual void Write(int receiver, const CString& text) = 0;
  virtual void WriteText(int receiver, UINT text_id) = 0;
  virtual void ClearSummary() = 0;
  // The latest status line of the tasks (the proxy window's text).
  virtual CString GetStatusLine() = 0;
  // Posts the message that ends in OnSweep.
  virtual void PostSweep() = 0;
  virtual void ArmPassTimer(DWORD delay_ms) = 0;
  virtual void ArmCloseTimer(DWORD delay_ms) = 0;
  // Closes the dialog with OK.
  virtual void PostOk() = 0;
  // The flags or the busy counter changed.
  virtual void OnStateChanged() = 0;
};

// The state of the dialog's controls.
struct FitterControls {
  bool acknowledgement_shown = false;  // icon and check box
  bool progress_shown = false;         // marquee and byte count
  UINT stop_text = kTextFitterStop;
  bool stop_shown = false;
  bool stop_enabled = false;
  bool ok_enabled = false;
  bool blinking = false;
  bool task_buttons_enabled = false;
};

class CFitterPasses {
 public:
  CFitterPasses(IFitterTasks& tasks, IFitterFacts& facts, IFitterWindow& window);

  void SetMode(LONG mode) { mode_ = mode; }
  LONG GetMode() const { return mode_; }
  void SetStatus(DWORD flags);
  void ClearStatus(DWORD flags);
  bool HasStatus(DWORD flags) const { return (status_ & flags) != 0; }
  DWORD GetStatus() const { return status_; }
  bool IsBusy() const { return busy_ > 0; }
  LONG GetPassCount() const { return passes_; }
  kelo::corelib::CNoticeContentArray& Findings() { return *findings_; }

  // Starts the passes: the posted message, then a short timer.
  void Sweep();
  void OnSweep();
  void OnPassTimer();
  void OnCloseTimer();
  // The internet sink's progress message with its byte count.
  void OnTransferProgress(ULONGLONG bytes);
  void OnStopContinue();
  // A task button of the service view (a kCommand... id); false for any
  // other id.
  bool OnCommand(int command);
  void SetAcknowledged(bool acknowledged);
  bool IsAcknowledged() const { return acknowledged_; }

  // The check-up exists and found nothing.
  bool AreFindingsClean() const;
  bool IsClosingAllowed() const;
  bool ArePassesOver() const;
  FitterControls GetControls(bool summary_visible) const;

 private:
  struct PullOutcome {
    bool ran = false;
    LONG result = configurators::kResultNotYet;
  };
  struct PullTask {
    kelo::corelib::CManagedObjectPtr<configurators::CConfigurator> task;
    bool created = false;
  };
  class BusyScope;

  void BusyUp();
  void BusyDown();
  void ArmPass(DWORD delay_ms);
  void Halt() { SetStatus(kFitterHalted); }
  bool NotHalted() const { return !HasStatus(kFitterHalted) || HasStatus(kFitterForced); }
  bool Met(bool precondition) const { return precondition || HasStatus(kFitterForced); }

  kelo::corelib::CManagedObjectPtr<configurators::CConfigurator> GetTask(LONG key, bool create);
  PullTask GetPullTask(LONG key, LONG parts);
  void ResetTask(LONG key);
  void ResetTasks(std::initializer_list<LONG> keys);
  PullOutcome RunPull(configurators::CConfigurator& task, bool created, bool check, LONG parts);
  bool HasFinding(LPCOLESTR store_class, LPCOLESTR second_class) const;
  bool HasDeliveryFinding() const;
  void RestartClearingPullTimer();

  void RunPass();
  void RunQuickSequence();
  void RunFullSequence();
  void RunMaintenance();
  void RunCheckUp();
  void RunSettings();
  void RunConfigPull();
  void RunClearingPull();
  void RunUsers();
  void RunClearingPush(bool overdrive);
  void RunInstallerPull();
  void RunInstallerInstall();
  void ResetAllTasks();

  IFitterTasks& tasks_;
  IFitterFacts& facts_;
  IFitterWindow& window_;
  kelo::corelib::CManagedObjectPtr<kelo::corelib::CNoticeContentArray> findings_;
  DWORD status_ = 0;
  LONG mode_ = 0;
  LONG busy_ = 0;
  LONG passes_ = 0;
  bool acknowledged_ = false;
  bool pass_armed_ = false;
};

}  // namespace kelo::dialogs::assistant
