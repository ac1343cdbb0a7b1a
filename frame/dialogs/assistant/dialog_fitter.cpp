#include "frame/dialogs/assistant/dialog_fitter.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
// After the window, whose trackable base it needs.
#include <wx/weakref.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

#include "platform/com/com_object.h"
#include "platform/ui/top_level_window.h"
#include "frame/app/com_message_view_splitter.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/profile_settings.h"
#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/configurator_proxy_wnd.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/dialog_services.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "kits/dialog_kit/window_placement.h"
#include "frame/dialogs/assistant/assistant_texts.h"
#include "frame/dialogs/assistant/view_stream.h"

namespace kelo::dialogs::assistant {

using kelo::corelib::CNotice;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr int kBlinkMs = 500;
constexpr int kMarqueeMs = 100;

// The task buttons of the service view: fixed captions, never translated.
struct ServiceButton {
  int id;
  const char* caption;
};
constexpr ServiceButton kServiceButtons[] = {
    {kCommandCheckUp, "Checkup"},
    {kCommandSettings, "Settings"},
    {kCommandConfigPull, "Config"},
    {kCommandUsers, "Users"},
    {kCommandClearingPush, "Clearing-Push"},
    {kCommandClearingPushOverdrive, "Clearing-Push-OD"},
    {kCommandClearingPull, "Clearing-Pull"},
    {kCommandInstallerPull, "Msi-Pull"},
    {kCommandInstallerInstall, "Msi-Install"},
    {kCommandSweep, "Sweep"},
    {kCommandReset, "Reset"},
};

wxString Text(UINT id) { return ToWx(LoadAssistantText(id)); }

wxTextCtrl* MakeView(wxWindow* parent, int id) {
  return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(-1, 180),
                        wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2);
}

CWindowPlacement Placement() {
  return CWindowPlacement(GetDialogProfile(), CString(kDialogsSection) + "\\" + kFitterStateSection);
}

// The window's label in the font, as wide as the toolkit draws it.
int TextWidth(const wxWindow& window, const wxFont& font) {
  int width = 0;
  window.GetTextExtent(window.GetLabel(), &width, nullptr, nullptr, nullptr, &font);
  return width;
}

}  // namespace

std::string FitterLogPath() {
  if (!kelo::app::CProfileSettings::GetLogEnabled()) return {};
  kelo::app::CFileSystemHandler* files = kelo::app::CFileSystemHandler::GetInstance();
  return files ? files->GetFileName(kelo::app::CFileSystemHandler::kindLog).str() : std::string();
}

bool AreShiftAndControlHeld() { return wxGetKeyState(WXK_SHIFT) && wxGetKeyState(WXK_CONTROL); }

CDialogFitter::CDialogFitter(IFitterTasks& tasks, IFitterFacts& facts, std::function<bool()> service_keys_held)
    : service_keys_held_(std::move(service_keys_held)),
      passes_(tasks, facts, *this),
      pass_timer_(this),
      close_timer_(this),
      blink_timer_(this),
      marquee_timer_(this) {
  SetInitialCaption(Text(kTextFitterCaption));
  Bind(wxEVT_TIMER, [this](wxTimerEvent& event) {
    if (&event.GetTimer() == &pass_timer_) passes_.OnPassTimer();
    if (&event.GetTimer() == &close_timer_) passes_.OnCloseTimer();
    if (&event.GetTimer() == &blink_timer_) Blink();
    if (&event.GetTimer() == &marquee_timer_ && progress_) progress_->Pulse();
  });
}

CDialogFitter::~CDialogFitter() {
  pass_timer_.Stop();
  close_timer_.Stop();
  blink_timer_.Stop();
  marquee_timer_.Stop();
}

bool CDialogFitter::CreateDialogWindow(wxWindow* parent) {
  if (!CDialogBase::CreateDialogWindow(parent)) return false;
  // Read once, as the window is built: the service view stays as it came.
  service_view_ = service_keys_held_();

  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  summary_ = MakeView(this, kIdSummaryView);
  detail_ = MakeView(this, kIdDetailView);
  detail_->Hide();
  top->Add(summary_, 1, wxEXPAND);
  top->Add(detail_, 1, wxEXPAND);
  if (service_view_) {
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    MakeServiceButtons(this, *buttons);
    top->Add(buttons, 0, wxLEFT, 6);
  }
  column->Add(top, 1, wxEXPAND | wxALL, 8);

  auto* progress_row = new wxBoxSizer(wxHORIZONTAL);
  stop_ = new wxButton(this, kIdStopContinue, Text(kTextFitterStop));
  progress_ = new wxGauge(this, kIdProgress, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL | wxGA_SMOOTH);
  byte_count_ = new wxStaticText(this, kIdByteCount, "999 bytes", wxDefaultPosition, wxDefaultSize,
                                 wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
  byte_count_->SetLabel(wxEmptyString);
  progress_row->Add(stop_, 0, wxALIGN_CENTRE_VERTICAL);
  progress_row->Add(progress_, 1, wxALIGN_CENTRE_VERTICAL | wxLEFT | wxRIGHT, 8);
  progress_row->Add(byte_count_, 0, wxALIGN_CENTRE_VERTICAL);
  column->Add(progress_row, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

  auto* acknowledge_row = new wxBoxSizer(wxHORIZONTAL);
  icon_ = new wxBitmapButton(this, kIdFindingsIcon, wxArtProvider::GetBitmap(wxART_WARNING, wxART_MESSAGE_BOX),
                             wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
  acknowledge_ = new wxCheckBox(this, kIdAcknowledge, Text(kTextFitterAcknowledge));
  // Its text blinks between bold and normal: given the room of the bold,
  // the wider, it is never laid out narrower than its text in either. The
  // toolkit measures a font set before the box is shown only once it is.
  const wxFont normal = acknowledge_->GetFont();
  const wxFont bold = normal.Bold();
  const int widening = TextWidth(*acknowledge_, bold) - TextWidth(*acknowledge_, normal);
  acknowledge_->SetMinSize(acknowledge_->GetBestSize() + wxSize(std::max(0, widening), 0));
  acknowledge_row->Add(icon_, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 6);
  acknowledge_row->Add(acknowledge_, 0, wxALIGN_CENTRE_VERTICAL);
  column->Add(acknowledge_row, 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP, 8);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, IDOK, ToWx(LoadDialogText(kTextOk))), 0, wxALL, 6);
  buttons->Add(new wxButton(this, IDCANCEL, ToWx(LoadDialogText(kTextCancel))), 0, wxALL, 6);
  column->Add(buttons, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 4);
  SetSizer(column);
  // Never smaller than its content, the service view's buttons included.
  const wxSize fitting = column->ComputeFittingClientSize(this);
  const wxSize least(std::max(560, fitting.x), std::max(340, fitting.y));
  SetMinClientSize(least);
  const wxSize now = GetClientSize();
  SetClientSize(wxSize(std::max(now.x, least.x), std::max(now.y, least.y)));
  Layout();

  Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { SwapViews(); });
  return true;
}

void CDialogFitter::MakeServiceButtons(wxWindow* parent, wxSizer& column) {
  std::vector<wxButton*> made;
  wxSize widest;
  for (const ServiceButton& button : kServiceButtons) {
    made.push_back(new wxButton(parent, button.id, button.caption));
    widest.IncTo(made.back()->GetBestSize());
  }
  for (wxButton* button : made) {
    button->SetMinSize(widest);
    column.Add(button, 0, wxBOTTOM, 2);
  }
}

void CDialogFitter::MakeNotices() {
  CComPtr<CFitterViewStream> detail = MakeComObject<CFitterViewStream>(detail_, log_);
  CComPtr<CFitterViewStream> summary = MakeComObject<CFitterViewStream>(summary_);
  CComPtr<kelo::app::CComMessageViewSplitter> both = MakeComObject<kelo::app::CComMessageViewSplitter>();
  both->AddTarget(static_cast<IStream*>(summary.Get()));
  both->AddTarget(static_cast<IStream*>(detail.Get()));
  notices_[kReceiverBoth] = MakeManaged<CNotice>(static_cast<IStream*>(both.Get()), CNotice::kDefaultThreshold);
  notices_[kReceiverDetail] = MakeManaged<CNotice>(static_cast<IStream*>(detail.Get()), CNotice::kDefaultThreshold);
  notices_[kReceiverSummary] = MakeManaged<CNotice>(static_cast<IStream*>(summary.Get()), CNotice::kDefaultThreshold);
}

void CDialogFitter::MakeNotifier() {
  notifiers_ = MakeManaged<configurators::CConfiguratorNotifierMap>();
  CManagedObjectPtr<configurators::CConfiguratorNotifier> notifier =
      MakeManaged<configurators::CConfiguratorNotifier>();
  notifier->Register(configurators::kChannelLog, this);
  notifier->Register(configurators::kChannelDialog, this);
  status_proxy_ = configurators::CConfiguratorProxyWnd::Create(summary_, nullptr);
  notifier->Register(configurators::kChannelStatus, status_proxy_);
  notifiers_->Set(notifier, configurators::CConfiguratorNotifierMap::kDialogKey);
}

void CDialogFitter::AttachTask(configurators::CConfigurator& task, int receiver) {
  if (receiver >= kReceiverBoth && receiver <= kReceiverSummary) task.SetNotice(notices_[receiver]);
  if (notifiers_) task.SetNotifier(notifiers_->Get(configurators::CConfiguratorNotifierMap::kDialogKey));
}

void CDialogFitter::SetLabel(const wxString& text) {
  if (!text.empty()) AppendDetail(text + "\n");
}

void CDialogFitter::AppendDetail(const wxString& text) {
  if (!detail_) return;
  detail_->AppendText(text);
  if (log_) log_->Append(text.utf8_string());
}

CString CDialogFitter::GetStatusLine() { return status_proxy_ ? FromWx(status_proxy_->GetLabel()) : CString(); }

bool CDialogFitter::OnInitDialog() {
  ended_ = false;
  const std::string log_path = FitterLogPath();
  log_ = log_path.empty() ? nullptr : std::make_shared<CFitterLog>(log_path);
  Placement().Restore(this);
  MakeNotices();
  if (!notifiers_) MakeNotifier();
  acknowledge_->SetFont(acknowledge_->GetFont().Bold());
  OnStateChanged();
  return true;
}

void CDialogFitter::OnOK() {
  if (passes_.IsClosingAllowed()) EndDialog(IDOK);
}

void CDialogFitter::OnCancel() {
  // Never in the middle of a step.
  if (!passes_.IsBusy()) EndDialog(IDCANCEL);
}

void CDialogFitter::OnEndDialog() {
  Placement().Save(this);
  StopPasses();
}

void CDialogFitter::StopPasses() {
  if (log_) log_->Flush();
  ended_ = true;
  pass_timer_.Stop();
  close_timer_.Stop();
  blink_timer_.Stop();
  marquee_timer_.Stop();
  if (waiting_loop_) waiting_loop_->Exit();
}

void CDialogFitter::OnControlCommand(int id, ControlNotification notification) {
  if (notification != ControlNotification::kClicked) return;
  switch (id) {
    case kIdStopContinue:
      passes_.OnStopContinue();
      return;
    case kIdFindingsIcon:
      acknowledge_->SetValue(!acknowledge_->GetValue());
      passes_.SetAcknowledged(acknowledge_->GetValue());
      return;
    case kIdAcknowledge:
      passes_.SetAcknowledged(acknowledge_->GetValue());
      return;
    default:
      passes_.OnCommand(id);
      return;
  }
}

void CDialogFitter::OnTransferProgress(ULONGLONG bytes) {
  passes_.OnTransferProgress(bytes);
  if (bytes != 0 && byte_count_) byte_count_->SetLabel(wxFileName::GetHumanReadableSize(wxULongLong(bytes)));
}

void CDialogFitter::SwapViews() {
  if (!summary_ || !detail_) return;
  const bool summary_shown = summary_->IsShown();
  summary_->Show(!summary_shown);
  detail_->Show(summary_shown);
  Layout();
  OnStateChanged();
}

bool CDialogFitter::IsSummaryVisible() const { return summary_ && summary_->IsShown(); }

CString CDialogFitter::GetViewText(int view_id) const {
  const wxTextCtrl* view = view_id == kIdDetailView ? detail_ : summary_;
  return view ? FromWx(view->GetValue()) : CString();
}

void CDialogFitter::Write(int receiver, const CString& text) {
  const wxString shown = ToWx(text);
  if (receiver != kReceiverDetail && summary_) summary_->AppendText(shown);
  if (receiver != kReceiverSummary) AppendDetail(shown);
}

void CDialogFitter::WriteText(int receiver, UINT text_id) { Write(receiver, LoadAssistantText(text_id)); }

void CDialogFitter::ClearSummary() {
  if (summary_) summary_->Clear();
}

void CDialogFitter::PostSweep() {
  CallAfter([this] {
    if (!ended_) passes_.OnSweep();
  });
}

bool CDialogFitter::Destroy() {
  // The window goes at the next idle time, its caller's tasks maybe before:
  // what is still queued for it must find the passes ended.
  StopPasses();
  return CDialogBase::Destroy();
}

void CDialogFitter::ArmPassTimer(DWORD delay_ms) { pass_timer_.StartOnce(static_cast<int>(delay_ms)); }

void CDialogFitter::ArmCloseTimer(DWORD delay_ms) { close_timer_.StartOnce(static_cast<int>(delay_ms)); }

void CDialogFitter::PostOk() {
  CallAfter([this] { OnOK(); });
}

void CDialogFitter::OnStateChanged() {
  if (!stop_ || ended_) return;
  if (log_ && log_->TakeFailure()) {
    // Told in the summary only: a line for the detail view would go to the
    // same log again.
    if (summary_) summary_->AppendText("\n" + Text(kTextFitterLogFailed) + "\n");
  }
  const FitterControls controls = passes_.GetControls(IsSummaryVisible());
  // Show answers whether it changed anything; only then is a layout due.
  bool moved = icon_->Show(controls.acknowledgement_shown);
  moved |= acknowledge_->Show(controls.acknowledgement_shown);
  icon_->Enable(controls.acknowledgement_shown);
  acknowledge_->Enable(controls.acknowledgement_shown);
  moved |= progress_->Show(controls.progress_shown);
  moved |= byte_count_->Show(controls.progress_shown);
  // The marquee runs only while busy.
  if (controls.progress_shown && !marquee_timer_.IsRunning()) marquee_timer_.Start(kMarqueeMs);
  if (!controls.progress_shown && marquee_timer_.IsRunning()) marquee_timer_.Stop();
  const wxString stop_text = Text(controls.stop_text);
  if (stop_->GetLabel() != stop_text) stop_->SetLabel(stop_text);
  moved |= stop_->Show(controls.stop_shown);
  stop_->Enable(controls.stop_enabled);
  if (wxWindow* ok = FindWindow(IDOK)) ok->Enable(controls.ok_enabled);
  for (const ServiceButton& button : kServiceButtons)
    if (wxWindow* window = FindWindow(button.id)) window->Enable(controls.task_buttons_enabled);
  if (controls.blinking && !blink_timer_.IsRunning()) blink_timer_.Start(kBlinkMs);
  if (!controls.blinking && blink_timer_.IsRunning()) {
    blink_timer_.Stop();
    bold_ = true;
    acknowledge_->SetFont(acknowledge_->GetFont().Bold());
  }
  if (moved) Layout();
  if (waiting_loop_ && passes_.HasStatus(kFitterFinished)) waiting_loop_->Exit();
}

void CDialogFitter::Blink() {
  bold_ = !bold_;
  wxFont font = acknowledge_->GetFont();
  font.SetWeight(bold_ ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
  acknowledge_->SetFont(font);
}

void CDialogFitter::RunUntilFinished() {
  if (passes_.HasStatus(kFitterFinished)) return;
  wxGUIEventLoop loop;
  waiting_loop_ = &loop;
  loop.Run();
  waiting_loop_ = nullptr;
}

kelo::app::AssistantRun RunFitterDialog(wxWindow* parent, int mode, bool close_when_done, IFitterTasks& tasks,
                                        IFitterFacts& facts) {
  kelo::app::AssistantRun run;
  auto dialog = kelo::ui::MakeTopLevelWindow<CDialogFitter>(tasks, facts);
  dialog->Passes().SetMode(mode);
  if (mode == kelo::app::kAssistantModeBeforeStart) {
    dialog->Passes().SetStatus(kFitterCloseWhenDone);
    if (!dialog->CreateModeless(parent)) return run;
    run.shown = true;
    run.state = kelo::app::kAssistantCreated;
    // The loop below is no modal one: without this the main window, not
    // started yet, would take clicks and keys while its files are worked on.
    wxWindowDisabler others(dialog.get());
    dialog->Sweep();
    dialog->RunUntilFinished();
    dialog->EndPasses();
    run.state |= kelo::app::kAssistantPreStartDone;
    return run;
  }
  if (close_when_done) dialog->Passes().SetStatus(kFitterCloseWhenDone);
  // The passes start once the loop runs and the window is up; a loop that
  // ended before (the program leaving at once) starts none.
  wxWeakRef<CDialogFitter> alive(dialog.get());
  dialog->CallAfter([alive] {
    if (alive && alive->IsModal()) alive->Sweep();
  });
  const int result = dialog->DoModal(parent);
  dialog->EndPasses();
  run.shown = result != -1;
  run.state = run.shown ? kelo::app::kAssistantCreated : 0;
  return run;
}

}  // namespace kelo::dialogs::assistant
