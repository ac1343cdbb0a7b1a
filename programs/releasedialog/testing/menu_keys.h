// Pop-up menus of a window test answered by keys once they open, as a user
// picks the first entry. GUI tests only.
#pragma once

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/window.h>

namespace kelo::release::testing {

// Every menu the window pops up from now on.
inline void AnswerMenusWithTheirFirstEntry(wxWindow& window) {
  window.Bind(wxEVT_MENU_OPEN, [](wxMenuEvent& event) {
    event.Skip();
    wxTheApp->CallAfter([] {
      wxUIActionSimulator keys;
      keys.Char(WXK_DOWN);
      keys.Char(WXK_RETURN);
    });
  });
}

}  // namespace kelo::release::testing
