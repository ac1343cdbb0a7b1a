/*
 * Puts real input controls into the HTML start page and lets the user copy the page's text. While
 * wxWidgets parses the page, the tag handler turns INPUT and SELECT into child windows with fixed
 * ids; the window's getters and setter later find the controls by those ids. They therefore have
 * something to work on only after a page with these tags was loaded.
 */
#include "assign/orlan/window/start_page_window.h"

#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/html/m_templ.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include "assign/orlan/window/start_page.h"
#include "platform/ui/child_window.h"

namespace kelo::orlan {

namespace {

wxWindow* PageWindow(wxHtmlWinParser* parser) {
  wxHtmlWindowInterface* window = parser->GetWindowInterface();
  return window != nullptr ? window->GetHTMLWindow() : nullptr;
}

// Every INPUT becomes the password field, whatever its attributes say; the other tag, SELECT,
// becomes an editable user box, so a name outside the list can be typed.
wxWindow* MakeField(wxWindow* page, const wxHtmlTag& tag) {
  if (tag.GetName() == "INPUT") {
    return kelo::ui::MakeChildWindow<wxTextCtrl>(page, kPasswordFieldId, wxString(), wxDefaultPosition,
                                                 wxSize(180, -1), wxTE_PASSWORD | wxTE_PROCESS_ENTER);
  }
  wxArrayString names;
  for (wxStringTokenizer choices(tag.GetParam("USER"), wxString(kChoiceSeparator)); choices.HasMoreTokens();) {
    names.Add(choices.GetNextToken());
  }
  return kelo::ui::MakeChildWindow<wxComboBox>(page, kUserFieldId, wxString(), wxDefaultPosition, wxSize(180, -1),
                                               names);
}

}  // namespace

TAG_HANDLER_BEGIN(ORLAN_START_PAGE_FIELDS, "INPUT,SELECT")
TAG_HANDLER_PROC(tag) {
  wxWindow* page = kelo::orlan::PageWindow(m_WParser);
  if (page == nullptr) return false;
  // Only the start page's own window takes fields; another page's
  // elements stay text.
  if (dynamic_cast<kelo::orlan::StartPageWindow*>(page) == nullptr) return false;
  // The cell owns the control and destroys it with the page's content, so loading a new page also
  // removes the old fields.
  m_WParser->GetContainer()->InsertCell(new wxHtmlWidgetCell(kelo::orlan::MakeField(page, tag)));
  // False tells the parser that the tag's inner content was not consumed here and is still to be
  // parsed.
  return false;
}
TAG_HANDLER_END(ORLAN_START_PAGE_FIELDS)

TAGS_MODULE_BEGIN(OrlanStartPageFields)
TAGS_MODULE_ADD(ORLAN_START_PAGE_FIELDS)
TAGS_MODULE_END(OrlanStartPageFields)

StartPageWindow::StartPageWindow(wxWindow* parent)
    : wxHtmlWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO, "htmlWindow") {
  Bind(wxEVT_TEXT_COPY, &StartPageWindow::OnCopy, this);
  // Key hooks travel up from the focused child, which is how the page sees Ctrl+C while a field
  // has the focus.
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

// A missing field and an empty one both give an empty string.
std::string StartPageWindow::UserText() const {
  const auto* field = dynamic_cast<wxComboBox*>(FindWindow(kUserFieldId));
  return field != nullptr ? field->GetValue().ToStdString(wxConvUTF8) : std::string();
}

std::string StartPageWindow::PasswordText() const {
  const auto* field = dynamic_cast<wxTextCtrl*>(FindWindow(kPasswordFieldId));
  return field != nullptr ? field->GetValue().ToStdString(wxConvUTF8) : std::string();
}

void StartPageWindow::SetUserText(const std::string& text) {
  if (auto* field = dynamic_cast<wxComboBox*>(FindWindow(kUserFieldId))) field->SetValue(wxString::FromUTF8(text));
}

void StartPageWindow::OnCopy(wxCommandEvent&) {
  const wxString selected = SelectionToText();
  if (selected.empty() || !wxTheClipboard->Open()) return;
  // On X11 the primary selection is a separate store; this picks the clipboard that Ctrl+V pastes
  // from.
  wxTheClipboard->UsePrimarySelection(false);
  // The clipboard takes ownership of the data object.
  wxTheClipboard->SetData(new wxTextDataObject(selected));
  wxTheClipboard->Close();
}

}  // namespace kelo::orlan
