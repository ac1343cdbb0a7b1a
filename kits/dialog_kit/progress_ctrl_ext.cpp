#include "kits/dialog_kit/progress_ctrl_ext.h"

namespace kelo::dialogs {

CProgressCtrlExt::CProgressCtrlExt(wxWindow* parent, wxWindowID id, int range, const wxPoint& position,
                                   const wxSize& size)
    : wxGauge(parent, id, range, position, size, wxGA_HORIZONTAL | wxGA_SMOOTH), marquee_(this) {
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Pulse(); });
}

CProgressCtrlExt::~CProgressCtrlExt() { marquee_.Stop(); }

void CProgressCtrlExt::SetMarquee(bool on, int interval_ms) {
  if (!on) {
    marquee_.Stop();
    SetValue(0);
    return;
  }
  Pulse();
  marquee_.Start(interval_ms > 0 ? interval_ms : kDefaultMarqueeMs);
}

wxColour CProgressCtrlExt::SetBarColour(const wxColour& colour) {
  const wxColour previous = bar_colour_;
  bar_colour_ = colour;
  SetForegroundColour(colour.IsOk() ? colour : wxNullColour);
  Refresh();
  return previous;
}

wxColour CProgressCtrlExt::SetBkColour(const wxColour& colour) {
  const wxColour previous = background_colour_;
  background_colour_ = colour;
  SetBackgroundColour(colour.IsOk() ? colour : wxNullColour);
  Refresh();
  return previous;
}

}  // namespace kelo::dialogs
