#include "frame/dialog_kit/window_placement.h"

#include <wx/toplevel.h>

#include <cstdio>

#include "frame/dialog_kit/dialog_services.h"

namespace kelo::dialogs {
namespace {
constexpr int kShowNormal = 1;
}  // namespace

CString FormatPlacement(const wxRect& rect) {
  CString text;
  text.Format("%d,%d,%d,%d,%d,%d", rect.GetLeft(), rect.GetTop(), rect.GetLeft() + rect.GetWidth(),
              rect.GetTop() + rect.GetHeight(), kShowNormal, 0);
  return text;
}

std::optional<wxRect> ParsePlacement(const CString& text) {
  int left = 0, top = 0, right = 0, bottom = 0, show = 0, flags = 0, used = 0;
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
  window->SetSize(*rect);
  return true;
}

void CWindowPlacement::Save(const wxTopLevelWindow* window) const {
  if (!IsEnabled() || !window) return;
  profile_->WriteProfileString(section_, kPlacementValue, FormatPlacement(window->GetRect()));
}

}  // namespace kelo::dialogs
