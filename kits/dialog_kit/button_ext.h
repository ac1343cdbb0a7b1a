// CButtonExt: a push button or check box whose text is shown bold or
// normal and can blink between the two. It attaches to a control that
// exists (one of a run-time template or any other) and keeps nothing of it
// but the pointer; both fonts are made on first use from the control's
// font at that time.
//
// Blinking runs on a timer of the GUI thread (500 ms a step unless the
// maker gives another interval). It stops with Flash(false), when the
// control is destroyed (the object then holds no control and does
// nothing) and when this object goes.
//
// GUI thread only.
#pragma once

#include <wx/event.h>
#include <wx/font.h>
#include <wx/timer.h>

class wxWindow;
class wxWindowDestroyEvent;

namespace kelo::dialogs {

class CButtonExt : public wxEvtHandler {
 public:
  static constexpr int kFlashIntervalMs = 500;

  explicit CButtonExt(wxWindow* button, int flash_interval_ms = kFlashIntervalMs);
  ~CButtonExt() override;
  CButtonExt(const CButtonExt&) = delete;
  CButtonExt& operator=(const CButtonExt&) = delete;

  // Gives the control the bold or the normal font and redraws it.
  void SetBold(bool bold);
  // On: blinks unless it already does (the timer is not restarted); off:
  // stops, leaving the font of the last step.
  void Flash(bool on);

  bool IsBold() const { return bold_; }
  bool IsFlashing() const { return timer_.IsRunning(); }
  // None once the control is destroyed.
  wxWindow* GetButton() const { return button_; }

 private:
  void OnTimer(wxTimerEvent& event);
  void OnButtonDestroyed(wxWindowDestroyEvent& event);

  wxWindow* button_;
  const int interval_ms_;
  wxFont normal_font_;
  wxFont bold_font_;
  bool bold_ = false;
  wxTimer timer_;
};

}  // namespace kelo::dialogs
