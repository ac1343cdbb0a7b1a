/*
 * Blinks a control's text by swapping two fonts on a timer. Each tick calls SetBold with the
 * opposite of bold_, so a direct SetBold while blinking also sets what the next tick shows. The
 * destroy event clears button_, and the methods that use the control test it first.
 */
#include "kits/dialog_kit/button_ext.h"

#include <wx/window.h>

namespace kelo::dialogs {

CButtonExt::CButtonExt(wxWindow* button, int flash_interval_ms)
    : button_(button), interval_ms_(flash_interval_ms > 0 ? flash_interval_ms : kFlashIntervalMs), timer_(this) {
  Bind(wxEVT_TIMER, &CButtonExt::OnTimer, this);
  if (button_) button_->Bind(wxEVT_DESTROY, &CButtonExt::OnButtonDestroyed, this);
}

CButtonExt::~CButtonExt() {
  timer_.Stop();
  if (button_) button_->Unbind(wxEVT_DESTROY, &CButtonExt::OnButtonDestroyed, this);
}

void CButtonExt::SetBold(bool bold) {
  bold_ = bold;
  if (!button_) return;
  // Taken once: a font the control is given later is replaced at the next SetBold.
  if (!normal_font_.IsOk()) {
    normal_font_ = button_->GetFont();
    bold_font_ = normal_font_.Bold();
  }
  button_->SetFont(bold ? bold_font_ : normal_font_);
  button_->Refresh();
}

void CButtonExt::Flash(bool on) {
  if (!on) {
    timer_.Stop();
    return;
  }
  if (button_ && !timer_.IsRunning()) timer_.Start(interval_ms_);
}

void CButtonExt::OnTimer(wxTimerEvent&) { SetBold(!bold_); }

void CButtonExt::OnButtonDestroyed(wxWindowDestroyEvent& event) {
  event.Skip();
  // Destroy events also travel up from child windows.
  if (event.GetEventObject() != button_) return;
  timer_.Stop();
  button_ = nullptr;
}

}  // namespace kelo::dialogs
