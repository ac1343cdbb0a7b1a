// CDialogFitter: the set-up assistant's window. It shows what its passes
// (CFitterPasses) do in a summary and a detail view, lets the user stop and
// continue them and asks for the findings to be acknowledged before OK
// closes it. The task buttons of the service view are made only when Shift
// and Control are held while the window is built. With logging on, what
// the detail view shows goes into the program's log file too. It can be
// resized, and keeps its placement in the profile.
//
// The tasks and the facts must outlive the dialog. GUI thread only.
#pragma once

#include <wx/timer.h>

#include <functional>
#include <memory>
#include <string>

#include "frame/app/dialog_provider.h"
#include "frame/configurators/configurator_notifier_map.h"
#include "kits/dialog_kit/dialog_base.h"
#include "frame/dialogs/assistant/fitter_log.h"
#include "frame/dialogs/assistant/fitter_passes.h"

class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxGauge;
class wxGUIEventLoop;
class wxStaticText;
class wxTextCtrl;

namespace kelo::dialogs::assistant {

// Control ids.
inline constexpr int kIdSummaryView = 201;
inline constexpr int kIdDetailView = 202;
inline constexpr int kIdStopContinue = 203;
inline constexpr int kIdProgress = 204;
inline constexpr int kIdByteCount = 205;
inline constexpr int kIdFindingsIcon = 206;
inline constexpr int kIdAcknowledge = 207;

inline constexpr UINT kTextFitterAcknowledge = 4910;
inline constexpr UINT kTextFitterCaption = 4213;
inline constexpr UINT kTextFitterLogFailed = 4216;

// The profile section, below the dialogs', that keeps its placement.
inline constexpr char kFitterStateSection[] = "DialogFitter";

// The log file the detail view writes into: the program's, when the
// profile has logging on; empty for none.
std::string FitterLogPath();

// Whether Shift and Control are both held, read from the toolkit.
bool AreShiftAndControlHeld();

class CDialogFitter : public CDialogBase, private IFitterWindow {
 public:
  CDialogFitter(IFitterTasks& tasks, IFitterFacts& facts,
                std::function<bool()> service_keys_held = AreShiftAndControlHeld);
  ~CDialogFitter() override;

  CFitterPasses& Passes() { return passes_; }
  void Sweep() { passes_.Sweep(); }
  // The internet sink's progress message: its byte count.
  void OnTransferProgress(ULONGLONG bytes);
  // What a double click on the background does.
  void SwapViews();
  bool IsSummaryVisible() const;
  bool HasServiceButtons() const { return service_view_; }
  CString GetViewText(int view_id) const;
  // What the tasks' notifier sets as the dialog's text goes into the
  // detail view, a line each; the caption stays. Read back it is empty, so
  // that an appended line arrives alone.
  void SetLabel(const wxString& text) override;
  wxString GetLabel() const override { return wxString(); }
  // Runs until the passes are finished (the maintenance run before the
  // start), the window shown but without a modal loop.
  void RunUntilFinished();
  // Ends the passes and stops every timer, also when the modal loop ended
  // without the dialog (the program is leaving): nothing of the dialog
  // runs after its caller's tasks have gone.
  void EndPasses() { StopPasses(); }
  bool Destroy() override;

 protected:
  bool CreateDialogWindow(wxWindow* parent) override;
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnControlCommand(int id, ControlNotification notification) override;
  void OnEndDialog() override;

 private:
  // IFitterWindow
  bool AreServiceKeysHeld() override { return service_keys_held_(); }
  void AttachTask(configurators::CConfigurator& task, int receiver) override;
  void Write(int receiver, const CString& text) override;
  void WriteText(int receiver, UINT text_id) override;
  void ClearSummary() override;
  CString GetStatusLine() override;
  void PostSweep() override;
  void ArmPassTimer(DWORD delay_ms) override;
  void ArmCloseTimer(DWORD delay_ms) override;
  void PostOk() override;
  void OnStateChanged() override;

  void MakeServiceButtons(wxWindow* parent, class wxSizer& column);
  void MakeNotices();
  void MakeNotifier();
  void Blink();
  void StopPasses();
  void AppendDetail(const wxString& text);

  std::function<bool()> service_keys_held_;
  CFitterPasses passes_;
  wxTimer pass_timer_;
  wxTimer close_timer_;
  wxTimer blink_timer_;
  wxTimer marquee_timer_;
  wxTextCtrl* summary_ = nullptr;
  wxTextCtrl* detail_ = nullptr;
  wxButton* stop_ = nullptr;
  wxGauge* progress_ = nullptr;
  wxStaticText* byte_count_ = nullptr;
  wxBitmapButton* icon_ = nullptr;
  wxCheckBox* acknowledge_ = nullptr;
  kelo::corelib::CManagedObjectPtr<configurators::CConfiguratorNotifierMap> notifiers_;
  wxWindow* status_proxy_ = nullptr;  // a child of the dialog
  // The tasks' notices by receiver: both views, detail, summary.
  kelo::corelib::CManagedObjectPtr<kelo::corelib::CNotice> notices_[3];
  bool service_view_ = false;
  bool bold_ = true;
  bool ended_ = false;
  wxGUIEventLoop* waiting_loop_ = nullptr;
  std::shared_ptr<CFitterLog> log_;
};

// The assistant in a mode of the application core (kAssistantModeBeforeStart
// or kAssistantModeAfterStart): before the start it runs without a modal
// loop until its passes are finished and closes by itself, every other
// window of the program taking no input meanwhile; after the start
// it runs modally, closing by itself only when asked to and the findings
// are clean.
kelo::app::AssistantRun RunFitterDialog(wxWindow* parent, int mode, bool close_when_done, IFitterTasks& tasks,
                                        IFitterFacts& facts);

}  // namespace kelo::dialogs::assistant
