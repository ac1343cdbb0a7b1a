// The main window's status bar: the database state beside the button that
// brings the start page back, who is logged in, and a clock that follows
// the second.
#pragma once

#include <wx/statusbr.h>
#include <wx/timer.h>

#include <functional>

class wxBitmapButton;

namespace kelo::orlan {

class OrlanStatusBar : public wxStatusBar {
 public:
  // `show_home` is what the button does: the start page alone.
  OrlanStatusBar(wxWindow* frame, std::function<void()> show_home);
  ~OrlanStatusBar() override;

  void SetStateText(const wxString& text);
  void SetUserText(const wxString& text) { SetStatusText(text, 1); }
  void UpdateClock();
  wxBitmapButton& home_button() { return *home_; }

 private:
  void PlaceButton();
  void OnSize(wxSizeEvent& event);

  std::function<void()> show_home_;
  wxTimer clock_;
  wxBitmapButton* home_ = nullptr;
};

}  // namespace kelo::orlan
