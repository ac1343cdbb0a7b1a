// What the window tests of modal dialogs share: a modal dialog runs its own
// event loop, so the test acts on it from a call that the loop runs once the
// dialog is on the screen, and presses its buttons as a click would.
#pragma once

#include <wx/app.h>
#include <wx/button.h>
#include <wx/toplevel.h>

#include <functional>

#include <gtest/gtest.h>

#include "platform/ui/testing/gui_test_support.h"

namespace kelo::dialogs::modal {

// The shown top-level window of the type, null when there is none.
template <class Dialog>
Dialog* FindShown() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<Dialog*>(window); dialog && dialog->IsShownOnScreen()) return dialog;
  return nullptr;
}

// Sends the button's click; false when the dialog has no such enabled button.
inline bool Press(wxWindow* dialog, int id) {
  wxWindow* button = dialog ? dialog->FindWindow(id) : nullptr;
  if (!button || !button->IsEnabled()) return false;
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(button);
  return button->GetEventHandler()->ProcessEvent(click);
}

// Runs `act` on the next dialog of the type to show up (within the waits of
// gui_test_support), from inside its modal loop; `act` ends the dialog. A
// dialog that `act` leaves open (a failed assertion returns early) is
// cancelled, so that the test goes on. `shown` tells whether one came.
template <class Dialog>
void WhenShown(std::function<void(Dialog&)> act, bool* shown = nullptr) {
  if (shown) *shown = false;
  wxTheApp->CallAfter([act = std::move(act), shown] {
    Dialog* dialog = nullptr;
    if (!kelo::ui::testing::WaitUntil([&] { return (dialog = FindShown<Dialog>()) != nullptr; })) return;
    kelo::ui::testing::Settle();
    if (shown) *shown = true;
    act(*dialog);
    if (dialog == FindShown<Dialog>()) {
      ADD_FAILURE() << "the dialog was left open";
      dialog->EndDialog(2);
    }
  });
}

}  // namespace kelo::dialogs::modal
