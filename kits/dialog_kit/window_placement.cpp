/*
 * Saves a window's rectangle as text in the profile and puts it back inside a screen's work area.
 * Save formats the rectangle; Restore parses it, finds the screen and fits it in, leaving the
 * window alone when the text does not parse.
 */
#include "kits/dialog_kit/window_placement.h"

#include <wx/display.h>
#include <wx/toplevel.h>

#include <algorithm>

#include <cstdio>

#include "kits/dialog_kit/dialog_services.h"

namespace kelo::dialogs {
namespace {
constexpr int kShowNormal = 1;

// The work area of the screen the rectangle's middle is on; of the
// window's screen when it is on none (saved on a screen no longer there,
// or off every edge).
wxRect WorkAreaFor(const wxRect& rect, const wxWindow& window) {
  int display = wxDisplay::GetFromPoint(rect.GetPosition() + rect.GetSize() / 2);
  if (display == wxNOT_FOUND) display = wxDisplay::GetFromWindow(&window);
  if (display == wxNOT_FOUND) display = 0;
  return wxDisplay(static_cast<unsigned>(display)).GetClientArea();
}
}  // namespace

wxRect FitIntoArea(const wxRect& rect, const wxRect& area) {
  // Shrinking comes first: it keeps the upper bounds below from falling under the lower ones,
  // which std::clamp requires.
  wxRect fitted(rect.GetPosition(), wxSize(std::min(rect.width, area.width), std::min(rect.height, area.height)));
  // GetRight is the last column inside, hence the 1. In an area 1920 wide from 0, a 400 wide
  // window at 1800 moves to 1520.
  fitted.x = std::clamp(fitted.x, area.x, area.GetRight() + 1 - fitted.width);
  fitted.y = std::clamp(fitted.y, area.y, area.GetBottom() + 1 - fitted.height);
  return fitted;
}

CString FormatPlacement(const wxRect& rect) {
  CString text;
  text.Format("%d,%d,%d,%d,%d,%d", rect.GetLeft(), rect.GetTop(), rect.GetLeft() + rect.GetWidth(),
              rect.GetTop() + rect.GetHeight(), kShowNormal, 0);
  return text;
}

std::optional<wxRect> ParsePlacement(const CString& text) {
  int left = 0, top = 0, right = 0, bottom = 0, show = 0, flags = 0, used = 0;
  // %n is not counted among the six; it stores where reading ended, so trailing text is refused.
  // "10,20,410,320,1,0" gives a 400 by 300 rectangle at (10, 20).
  if (std::sscanf(text.GetString(), "%d,%d,%d,%d,%d,%d%n", &left, &top, &right, &bottom, &show, &flags, &used) != 6 ||
      text.GetString()[used] != '\0') {
    return std::nullopt;
  }
  if (right <= left || bottom <= top) return std::nullopt;
  return wxRect(left, top, right - left, bottom - top);
}

bool CWindowPlacement::Restore(wxTopLevelWindow* window) const {
  if (!IsEnabled() || !window) return false;
  std::optional<wxRect> rect = ParsePlacement(profile_->GetProfileString(section_, kPlacementValue, ""));
  if (!rect) return false;
  const wxRect area = WorkAreaFor(*rect, *window);
  // Fitting into an empty area would shrink the window to nothing.
  window->SetSize(area.IsEmpty() ? *rect : FitIntoArea(*rect, area));
  return true;
}

void CWindowPlacement::Save(const wxTopLevelWindow* window) const {
  if (!IsEnabled() || !window) return;
  profile_->WriteProfileString(section_, kPlacementValue, FormatPlacement(window->GetRect()));
}

}  // namespace kelo::dialogs
