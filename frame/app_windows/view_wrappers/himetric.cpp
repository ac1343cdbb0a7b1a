/*
 * Scales each axis by its own resolution in integer arithmetic, taking the screen's resolution
 * when the caller gives none.
 */
#include "frame/app_windows/view_wrappers/himetric.h"

#include <wx/app.h>
#include <wx/dcscreen.h>

namespace kelo::app {

namespace {

constexpr int kHimetricPerInch = 2540;

// Adding half the divisor before the truncating division rounds sizes of zero or more: 14 at 96
// gives (1344 + 1270) / 2540 = 1.
int ToPixels(int himetric, int pixels_per_inch) {
  return (pixels_per_inch * himetric + kHimetricPerInch / 2) / kHimetricPerInch;
}

}  // namespace

wxSize HimetricToPixels(const wxSize& himetric, const wxSize& pixels_per_inch) {
  return wxSize(ToPixels(himetric.x, pixels_per_inch.x), ToPixels(himetric.y, pixels_per_inch.y));
}

wxSize HimetricToPixels(const wxSize& himetric) {
  wxSize ppi(1, 1);
  if (wxTheApp) {
    wxScreenDC screen;
    if (screen.IsOk()) ppi = screen.GetPPI();
  }
  return HimetricToPixels(himetric, ppi);
}

}  // namespace kelo::app
