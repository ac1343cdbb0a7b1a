// What the window tests type into a property view on a page, as a user
// does it: a click into the view, the arrow keys to the row, Enter to open
// its editor and the text typed after what it holds, all through the
// toolkit's input path (platform/ui/testing/user_input.h). The view is
// asked only where a user would look: which row has the focus.
#pragma once

#include <wx/window.h>

#include <string>

#include "platform/contracts/view_interfaces.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/atl/ccomvariant.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"

namespace kelo::dialogs::view_input {

// The property the view's focus is on, invalid for none.
inline kelo::corelib::CKeloProperty FocusedProperty(kelo::views::IGuiPropertyView2* view) {
  CComVariant focused;
  if (!view || view->GetFocusedItem(&focused) != S_OK) return kelo::corelib::CKeloProperty();
  return kelo::corelib::CKeloProperty(focused);
}

// Clicks into the view below its rows until the keyboard focus is in it.
// A window manager may still be placing a window just shown, and a click
// at where the window was a moment ago misses it, so a missed click is
// given again; false only when the view is not on the screen.
inline bool ClickIntoRows(wxWindow* window) {
  constexpr int kClicks = 5;
  constexpr int kFocusWaitMs = 2000;
  const auto holds_focus = [window] {
    wxWindow* focus = wxWindow::FindFocus();
    return focus && (focus == window || window->IsDescendant(focus));
  };
  for (int click = 0; click < kClicks; ++click) {
    if (!kelo::ui::testing::ClickOn(window, wxPoint(20, window->GetClientSize().y - 20))) return false;
    if (kelo::ui::testing::WaitUntil(holds_focus, kFocusWaitMs)) return true;
  }
  // Some displays report no focus at all; the rows walked below tell.
  return true;
}

// Clicks into the view below its rows and walks the rows with the arrow
// keys until the focus is on the property `id` of a storage of the class;
// false when no row holds it.
inline bool FocusRow(wxWindow* window, kelo::views::IGuiPropertyView2* view, const char* storage_class, ULONG id) {
  using kelo::ui::testing::PressKey;
  if (!window || !view || !ClickIntoRows(window)) return false;
  PressKey(WXK_HOME);
  for (int step = 0; step < 60; ++step) {
    const kelo::corelib::CKeloProperty focused = FocusedProperty(view);
    if (focused.IsValid() && focused.GetId() == id && focused.GetParent().IsClass(storage_class)) return true;
    PressKey(WXK_DOWN);
  }
  return false;
}

// Opens the row's editor with Enter and types the text after what the
// editor holds; false when the row takes no typing.
inline bool TypeIntoRow(wxWindow* window, kelo::views::IGuiPropertyView2* view, const char* storage_class, ULONG id,
                        const std::string& text) {
  if (!FocusRow(window, view, storage_class, id)) return false;
  wxWindow* list = wxWindow::FindFocus();
  kelo::ui::testing::PressKey(WXK_RETURN);
  // The row's editor takes the focus from the rows' window.
  if (!kelo::ui::testing::WaitUntil([&] { return wxWindow::FindFocus() && wxWindow::FindFocus() != list; }, 5000))
    return false;
  return kelo::ui::testing::TypeText(text);
}

// Opens the row's editor with a click on its value, as most users do, and
// types the text into it; false when the click opened no editor. (The
// value cell is found where Enter shows the editor, which Escape closes
// again.)
inline bool ClickIntoRow(wxWindow* window, kelo::views::IGuiPropertyView2* view, const char* storage_class, ULONG id,
                         const std::string& text) {
  using kelo::ui::testing::PressKey;
  using kelo::ui::testing::WaitUntil;
  if (!FocusRow(window, view, storage_class, id)) return false;
  wxWindow* list = wxWindow::FindFocus();
  PressKey(WXK_RETURN);
  wxWindow* editor = nullptr;
  if (!WaitUntil([&] { return (editor = wxWindow::FindFocus()) && editor != list; }, 5000)) return false;
  const wxRect cell = editor->GetScreenRect();
  PressKey(WXK_ESCAPE);
  if (!WaitUntil([&] { return !editor->IsShown(); }, 5000) || !list) return false;
  if (!kelo::ui::testing::ClickOn(list, list->ScreenToClient(cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2))))
    return false;
  if (!WaitUntil([&] { return editor->IsShown(); }, 5000)) return false;
  return kelo::ui::testing::TypeText(text);
}

}  // namespace kelo::dialogs::view_input
