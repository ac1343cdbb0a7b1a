// CProgressCtrlExt: a progress bar that can run as a marquee (a block that
// moves back and forth while the end of the work is unknown) and takes a
// colour for its bar and its background. How far the desktop's theme lets
// the colours show is the theme's matter.
//
// GUI thread only.
#pragma once

#include <wx/colour.h>
#include <wx/gauge.h>
#include <wx/timer.h>

namespace kelo::dialogs {

class CProgressCtrlExt : public wxGauge {
 public:
  // The step of a marquee when none is given.
  static constexpr int kDefaultMarqueeMs = 30;

  CProgressCtrlExt(wxWindow* parent, wxWindowID id, int range = 100, const wxPoint& position = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize);
  ~CProgressCtrlExt() override;

  // On: the bar moves one step every interval (0: the default); a running
  // marquee takes the new interval. Off: it stops and the bar is empty.
  void SetMarquee(bool on, int interval_ms);
  bool IsMarquee() const { return marquee_.IsRunning(); }
  int GetMarqueeInterval() const { return marquee_.IsRunning() ? marquee_.GetInterval() : 0; }

  // Each answers the colour set before (invalid: the theme's).
  wxColour SetBarColour(const wxColour& colour);
  wxColour SetBkColour(const wxColour& colour);

 private:
  wxTimer marquee_;
  wxColour bar_colour_;
  wxColour background_colour_;
};

}  // namespace kelo::dialogs
