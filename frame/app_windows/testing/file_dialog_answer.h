// CFileDialogAnswer: answers the next desktop file dialogs from inside
// their modal loops: `act` looks at each and gives the path to choose, or
// an empty one for Cancel. The desktop's dialog is no top-level window of
// the toolkit's list, so it is caught as it goes modal, and it runs in a
// loop of its own, so it is answered by keys, as a user would. GUI thread.
#pragma once

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>

#include <functional>

#include "platform/ui/testing/gui_test_support.h"

namespace kelo::app::testing {

class CFileDialogAnswer : public wxModalDialogHook {
 public:
  explicit CFileDialogAnswer(std::function<wxString(wxFileDialog&)> act) : act_(std::move(act)) { Register(); }
  ~CFileDialogAnswer() override { Unregister(); }

 protected:
  int Enter(wxDialog* dialog) override {
    auto* file_dialog = dynamic_cast<wxFileDialog*>(dialog);
    if (!file_dialog) return wxID_NONE;
    wxTheApp->CallAfter([this, file_dialog] {
      kelo::ui::testing::WaitUntil([&] { return file_dialog->IsShownOnScreen(); });
      kelo::ui::testing::Settle();
      const wxString path = act_(*file_dialog);
      if (!path.empty()) file_dialog->SetPath(path);
      kelo::ui::testing::Settle();
      wxUIActionSimulator keys;
      keys.Char(path.empty() ? WXK_ESCAPE : WXK_RETURN);
    });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

 private:
  std::function<wxString(wxFileDialog&)> act_;
};

}  // namespace kelo::app::testing
