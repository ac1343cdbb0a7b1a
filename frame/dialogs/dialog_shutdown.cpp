#include "frame/dialogs/dialog_shutdown.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>

#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "platform/sys/clock.h"

namespace kelo::dialogs {
namespace {

constexpr UINT kTextCountdown = 7501;
constexpr UINT kTextCaption = 7500;
constexpr int kTickMs = 1000;

ULONGLONG Now() { return kelo::sys::CurrentClock().MonotonicMilliseconds(); }

}  // namespace

CString FormatCountdown(ULONGLONG remaining_ms) {
  // The placeholder is replaced, not handed to a format function: the text
  // comes from a language bundle.
  CString text = LoadDialogText(kTextCountdown);
  text.Replace("%d", std::to_string(remaining_ms / 1000).c_str());
  return text;
}

CDialogShutdown::CDialogShutdown(kelo::ui::IPowerControl& power, bool power_off, std::function<bool()> is_recording)
    : power_(power), power_off_(power_off), is_recording_(std::move(is_recording)), timer_(this) {
  SetInitialCaption(ToWx(LoadDialogText(kTextCaption)));
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
}

bool CDialogShutdown::CreateDialogWindow(wxWindow* parent) {
  if (!CDialogBase::CreateDialogWindow(parent)) return false;
  auto* column = new wxBoxSizer(wxVERTICAL);
  countdown_ = new wxStaticText(this, kIdCountdown, ToWx(FormatCountdown(kCountdownMs)));
  column->Add(countdown_, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 16);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, IDOK, ToWx(LoadDialogText(kTextOk))), 0, wxALL, 6);
  buttons->Add(new wxButton(this, IDCANCEL, ToWx(LoadDialogText(kTextCancel))), 0, wxALL, 6);
  column->Add(buttons, 0, wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM, 10);
  SetSizerAndFit(column);
  return true;
}

bool CDialogShutdown::OnInitDialog() {
  deadline_ = Now() + kCountdownMs;
  timer_.Start(kTickMs);
  return true;
}

CString CDialogShutdown::GetCountdownText() const {
  return countdown_ ? FromWx(countdown_->GetLabel()) : CString();
}

void CDialogShutdown::Tick() {
  if (ended_) return;
  const ULONGLONG now = Now();
  if (now < deadline_) {
    if (countdown_) countdown_->SetLabel(ToWx(FormatCountdown(deadline_ - now)));
    return;
  }
  // A recording that started during the countdown keeps the machine on.
  if (power_off_ && !(is_recording_ && is_recording_())) powered_off_ = power_.PowerOff();
  EndDialog(IDOK);
}

void CDialogShutdown::OnEndDialog() {
  ended_ = true;
  timer_.Stop();
}

}  // namespace kelo::dialogs
