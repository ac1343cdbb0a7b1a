// The desktop's file and folder chooser as a window test finds it while it
// is open: the folder it shows and its button that confirms the choice
// (Open, Save), which the test clicks as a user does. GUI thread only.
#pragma once

#include <wx/modalhook.h>

#include <functional>
#include <optional>
#include <string>

class wxDialog;

namespace kelo::ui::testing {

// CChooserAnswer: answers each desktop chooser that opens while it lives,
// from inside the chooser's modal loop, once it is on the screen. The
// desktop's chooser is no top-level window of the toolkit's list, so it is
// caught as it goes modal. `act` is to end the chooser (ClickConfirm); one
// it leaves open is cancelled, so that the test goes on.
class CChooserAnswer : public wxModalDialogHook {
 public:
  explicit CChooserAnswer(std::function<void(wxDialog&)> act);
  ~CChooserAnswer() override;

  int Answered() const { return answered_; }

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

 private:
  std::function<void(wxDialog&)> act_;
  int answered_ = 0;
  // The chooser being answered: the toolkit's file chooser goes modal
  // twice over, once as itself and once as the dialog it is.
  wxDialog* answering_ = nullptr;
};

struct ChooserView {
  // The folder it shows; none where it shows no folder, as on its list of
  // recent files.
  std::optional<std::string> folder;
  // Whether its confirming button takes a click.
  bool confirmable = false;
};

// What the chooser shows; none when the dialog is no desktop chooser.
std::optional<ChooserView> ViewOf(wxDialog& chooser);
// Clicks the chooser's confirming button where it stands on the screen,
// through the display's input as user_input.h does; false when the button
// is not on the screen or takes no click.
bool ClickConfirm(wxDialog& chooser);
// As a user confirms a chooser: once it shows a folder and takes the
// confirmation (within a generous bound), the display is kept as the
// picture of that name and the confirming button clicked; what the chooser
// showed when the wait ended.
std::optional<ChooserView> ConfirmOnceReady(wxDialog& chooser, const std::string& picture);

}  // namespace kelo::ui::testing
