// CModalAnswer: answers the next modal dialog of a type in place of the
// user. A timer looks for it among the top-level windows while the dialog's
// own event loop runs, hands it to the answer (which sets its controls and
// ends it) and stops. Window tests only; GUI thread.
#pragma once

#include <functional>

#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

namespace kelo::chart::testing {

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

}  // namespace kelo::chart::testing
