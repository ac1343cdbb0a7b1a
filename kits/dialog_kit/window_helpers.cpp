/*
 * Climbs from the focused window through its parents; a null window or no focus gives false.
 */
#include "kits/dialog_kit/window_helpers.h"

#include <wx/window.h>

namespace kelo::dialogs {

bool FocusIsInside(const wxWindow* window) {
  if (!window) return false;
  for (wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent()) {
    if (focus == window) return true;
  }
  return false;
}

}  // namespace kelo::dialogs
