// A right click as a person makes it, and the keys that choose from the
// menu it opens while that menu is up: the menu runs its own loop, so the
// keys are sent from within it, once the toolkit says it is open.
#pragma once

#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include <vector>

#include "platform/ui/testing/gui_test_support.h"

namespace kelo::orlan::testing {

// `owner` is the window that pops the menu up, `target` the one clicked at
// the client point. True when a menu opened.
inline bool RightClickAndChoose(wxWindow* owner, wxWindow* target, wxPoint at, std::vector<int> keys) {
  if (!target->IsShownOnScreen()) return false;
  bool opened = false;
  const auto on_open = [&opened, owner, keys](wxMenuEvent& event) {
    event.Skip();
    if (opened) return;
    opened = true;
    owner->CallAfter([keys] {
      wxUIActionSimulator input;
      for (const int key : keys) input.Char(key);
    });
  };
  owner->Bind(wxEVT_MENU_OPEN, on_open);
  wxUIActionSimulator input;
  input.MouseMove(target->ClientToScreen(at));
  kelo::ui::testing::Settle();
  input.MouseClick(wxMOUSE_BTN_RIGHT);
  kelo::ui::testing::Settle();
  owner->Unbind(wxEVT_MENU_OPEN, on_open);
  return opened;
}

}  // namespace kelo::orlan::testing
