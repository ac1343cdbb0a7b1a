// What the window tests of modal dialogs share: a modal dialog runs its own
// event loop, so the test acts on it from inside that loop, once the dialog
// is on the screen, and presses its buttons as a click would. GUI thread.
#pragma once

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <functional>

#include <gtest/gtest.h>

#include "platform/ui/testing/gui_test_support.h"

namespace kelo::ui::testing::modal {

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
    if (!WaitUntil([&] { return (dialog = FindShown<Dialog>()) != nullptr; })) return;
    Settle();
    if (shown) *shown = true;
    act(*dialog);
    if (dialog == FindShown<Dialog>()) {
      ADD_FAILURE() << "the dialog was left open";
      dialog->EndDialog(2);
    }
  });
}

// CModalAnswer: answers the next modal dialog of the type while it lives.
// Unlike WhenShown it looks on a timer, so it also finds a dialog that opens
// behind another loop of its own (a popup menu's, say), which a call queued
// to the next loop would block.
template <class Dialog>
class CModalAnswer : public wxTimer {
 public:
  explicit CModalAnswer(std::function<void(Dialog&)> answer) : answer_(std::move(answer)) { Start(kPeriodMs); }
  ~CModalAnswer() override { Stop(); }

  bool Answered() const { return answered_; }

  void Notify() override {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<Dialog*>(window);
      if (!dialog || !dialog->IsModal()) continue;
      Stop();
      answered_ = true;
      answer_(*dialog);
      if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
      return;
    }
  }

 private:
  static constexpr int kPeriodMs = 20;
  std::function<void(Dialog&)> answer_;
  bool answered_ = false;
};

}  // namespace kelo::ui::testing::modal
