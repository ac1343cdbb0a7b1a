// CLogWindow: the hidden frame with the controller's log text; shown from
// the tray, hidden again by its close button. At 500 lines the text begins
// anew under a header.
#pragma once

#include <wx/frame.h>
#include <wx/textctrl.h>

#include <string>

namespace kelo::controller {

class CLogWindow : public wxFrame {
 public:
  static constexpr int kMaxLines = 500;

  CLogWindow();
  void Append(const std::string& text);
  void SetClientCount(int count);
  int line_count() const { return text_->GetNumberOfLines(); }

 private:
  wxTextCtrl* text_;
};

}  // namespace kelo::controller
