#include "programs/orlan/window/start_page_window.h"

#include <wx/clipbrd.h>
#include <wx/combo.h>
#include <wx/textctrl.h>

#include "programs/orlan/forms/html_form_controls.h"
#include "programs/orlan/window/start_page.h"

// The page's fields are the program's HTML form controls.
FORCE_LINK(orlan_forms)

namespace kelo::orlan {

StartPageWindow::StartPageWindow(wxWindow* parent)
    : wxHtmlWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO, "htmlWindow") {
  Bind(wxEVT_TEXT_COPY, &StartPageWindow::OnCopy, this);
  Bind(wxEVT_CHAR_HOOK, &StartPageWindow::OnKey, this);
}

// The password field keeps the focus after a click on the page's text; a
// selection of that text is what Ctrl+C copies then, and without one the
// field gets the keys as typed (it copies nothing of a password).
void StartPageWindow::OnKey(wxKeyEvent& event) {
  if (event.GetKeyCode() == 'C' && event.ControlDown() && !event.AltDown() && !SelectionToText().empty()) {
    wxCommandEvent copy(wxEVT_TEXT_COPY, GetId());
    OnCopy(copy);
    return;
  }
  event.Skip();
}

std::string StartPageWindow::UserText() const {
  const auto* field = dynamic_cast<const wxComboCtrl*>(FindWindow(kUserFieldId));
  return field != nullptr ? field->GetValue().ToStdString(wxConvUTF8) : std::string();
}

std::string StartPageWindow::PasswordText() const {
  const auto* field = dynamic_cast<wxTextCtrl*>(FindWindow(kPasswordFieldId));
  return field != nullptr ? field->GetValue().ToStdString(wxConvUTF8) : std::string();
}

void StartPageWindow::SetUserText(const std::string& text) {
  if (auto* field = dynamic_cast<wxComboCtrl*>(FindWindow(kUserFieldId))) field->SetValue(wxString::FromUTF8(text));
}

void StartPageWindow::OnCopy(wxCommandEvent&) {
  const wxString selected = SelectionToText();
  if (selected.empty() || !wxTheClipboard->Open()) return;
  wxTheClipboard->UsePrimarySelection(false);
  wxTheClipboard->SetData(new wxTextDataObject(selected));
  wxTheClipboard->Close();
}

}  // namespace kelo::orlan
