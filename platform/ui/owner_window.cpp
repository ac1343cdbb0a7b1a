#include "platform/ui/owner_window.h"

#include <wx/dialog.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace kelo::ui {

LONG OwnerWindowId(const wxWindow* window) {
  const wxWindow* top = window ? wxGetTopLevelParent(const_cast<wxWindow*>(window)) : nullptr;
  return top ? static_cast<LONG>(top->GetId()) : 0;
}

wxWindow* FindOwnerWindow(LONG id) {
  // wxID_ANY is what a window asked for, never the id it was given.
  if (id == 0 || id == wxID_ANY) return nullptr;
  // Only the top-level windows are searched: their list holds no window
  // that is already gone, so a stale id cannot reach freed memory.
  for (wxWindow* window : wxTopLevelWindows)
    if (window->GetId() == id && window->IsShown() && !window->IsBeingDeleted()) return window;
  return nullptr;
}

wxWindow* DialogOwner(wxWindow* fallback) {
  // A modal loop disables every other top-level window, so the innermost
  // dialog is the modal one still enabled; the newest is looked at first.
  for (auto window = wxTopLevelWindows.rbegin(); window != wxTopLevelWindows.rend(); ++window) {
    auto* dialog = dynamic_cast<wxDialog*>(*window);
    if (dialog && dialog->IsModal() && dialog->IsEnabled() && dialog->IsShownOnScreen() &&
        !dialog->IsBeingDeleted())
      return dialog;
  }
  return fallback;
}

}  // namespace kelo::ui
