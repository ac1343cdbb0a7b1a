/*
 * Shows the log text in a read-only control that fills the frame, with the client count in the
 * status bar.
 */
#include "controller/tray/log_window.h"

#include <wx/sizer.h>

#include "controller/core/text_catalog.h"

namespace kelo::controller {

CLogWindow::CLogWindow()
    : wxFrame(nullptr, 10000, "Kelo Controller", wxDefaultPosition, wxSize(490, 570), wxDEFAULT_FRAME_STYLE, "frame") {
  text_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                         wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, "text");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(text_, 1, wxEXPAND);
  SetSizer(sizer);
  CreateStatusBar(2, wxSTB_SIZEGRIP, wxID_ANY, "status_line");
  Centre(wxBOTH);
  // Closing only hides it; the controller goes on.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    // A close that cannot be refused, such as a forced one, destroys the frame instead.
    if (event.CanVeto()) {
      event.Veto();
      Hide();
      return;
    }
    Destroy();
  });
}

void CLogWindow::Append(const std::string& text) {
  // Checked before the new text goes in, so one long text can pass the limit until the next call.
  // No line break is added; the text must bring its own.
  if (text_->GetNumberOfLines() >= kMaxLines) {
    text_->Clear();
    text_->AppendText(wxString::FromUTF8(Tr("Server log:")) + "\n===========\n\n");
  }
  text_->AppendText(wxString::FromUTF8(text));
}

void CLogWindow::SetClientCount(int count) {
  // Fields count from 0, so this is the second of the two.
  SetStatusText(wxString::Format(wxString::FromUTF8(Tr("Ready: %d clients connected")), count), 1);
}

}  // namespace kelo::controller
