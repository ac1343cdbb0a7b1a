// CDialogShutdown: counts down 60 seconds and then asks for the computer
// to be switched off, unless a record is recording by then. OK or Cancel
// before the end stops the countdown and nothing is switched off.
//
// The power-off goes only through the power control it is given, and only
// when the caller's setting asks for one (`power_off`); the countdown
// runs on the process clock (platform/sys/clock.h). The power control and
// the recording test must outlive the dialog. GUI thread only.
#pragma once

#include <wx/timer.h>

#include <functional>

#include "kits/dialog_kit/dialog_base.h"
#include "platform/ui/power_control.h"

class wxStaticText;

namespace kelo::dialogs {

class CDialogShutdown : public CDialogBase {
 public:
  static constexpr int kIdCountdown = 1096;
  static constexpr ULONGLONG kCountdownMs = 60000;

  CDialogShutdown(kelo::ui::IPowerControl& power, bool power_off, std::function<bool()> is_recording);

  // The countdown line as it shows now.
  CString GetCountdownText() const;
  // Whether the power-off was asked for.
  bool PoweredOff() const { return powered_off_; }
  // One tick of the countdown; the timer runs it every second.
  void Tick();

 protected:
  bool CreateDialogWindow(wxWindow* parent) override;
  bool OnInitDialog() override;
  void OnEndDialog() override;

 private:
  kelo::ui::IPowerControl& power_;
  bool power_off_;
  std::function<bool()> is_recording_;
  ULONGLONG deadline_ = 0;
  wxTimer timer_;
  wxStaticText* countdown_ = nullptr;
  bool powered_off_ = false;
  bool ended_ = false;
};

// The line for the seconds left: string 7501 with the whole seconds.
CString FormatCountdown(ULONGLONG remaining_ms);

}  // namespace kelo::dialogs
