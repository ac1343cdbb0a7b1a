/*
 * Puts live controls into the cell flow of an HTML page while wxWidgets parses it. Each tag
 * handler looks up the window being filled, builds its control as a child of that window and
 * inserts it at the current place. With no window the control is left out, but the tag's contents
 * are still parsed. The modules at the end register the two handlers with the parser.
 */
#include "programs/orlan/forms/html_form_controls.h"

#include <wx/combo.h>
#include <wx/html/htmlwin.h>
#include <wx/html/m_templ.h>
#include <wx/textctrl.h>

#include "programs/orlan/forms/user_list_popup.h"
#include "programs/orlan/forms/user_names.h"
#include "platform/ui/child_window.h"

// Nothing calls into this object file directly, so a linker could drop it from a static library,
// and the tag registrations with it.
FORCE_LINK_ME(orlan_forms)

namespace kelo::orlan::forms {
namespace {

// Null when the parser runs without a window, so callers check before making a child.
wxWindow* PageWindow(wxHtmlWinParser* parser) {
  wxHtmlWindowInterface* window = parser->GetWindowInterface();
  return window != nullptr ? window->GetHTMLWindow() : nullptr;
}

void PlaceInline(wxHtmlWinParser* parser, wxWindow* control) {
  control->Show();
  // The container owns the cell, and the cell destroys its control, so the control lives only as
  // long as the loaded page.
  parser->GetContainer()->InsertCell(new wxHtmlWidgetCell(control));
}

wxWindow* MakePasswordField(wxWindow* page) {
  return kelo::ui::MakeChildWindow<wxTextCtrl>(page, kPasswordFieldId, wxString(), wxDefaultPosition,
                                               wxSize(kFieldWidth, kFieldHeight), wxTE_PASSWORD | wxTE_PROCESS_ENTER,
                                               wxDefaultValidator, "text");
}

// The parser has decoded the attribute's entities; the names are cut after.
wxWindow* MakeUserList(wxWindow* page, const wxHtmlTag& tag) {
  auto* list = kelo::ui::MakeChildWindow<wxComboCtrl>(page, kUserListId, wxString(), wxDefaultPosition,
                                                      wxSize(kFieldWidth, kFieldHeight), 0, wxDefaultValidator,
                                                      "comboBox");
  auto* popup = new wxListViewComboPopup();
  // Must come before the rows are added: this call creates the list window they go into.
  list->SetPopupControl(popup);  // the combo control owns its popup
  const wxString value = tag.HasParam("USER") ? tag.GetParam("USER") : wxString();
  for (const std::string& name : SplitUserNames(value.utf8_string())) {
    // Inserting at the current count appends, which keeps the attribute's order.
    popup->InsertItem(popup->GetItemCount(), wxString::FromUTF8(name));
  }
  return list;
}

}  // namespace

TAG_HANDLER_BEGIN(INPUT, "INPUT")
TAG_HANDLER_PROC(tag) {
  wxWindow* page = PageWindow(m_WParser);
  if (page != nullptr) PlaceInline(m_WParser, MakePasswordField(page));
  // Returning true below tells the parser that the inner part has been handled already; without
  // this call it would be lost.
  ParseInner(tag);
  return true;
}
TAG_HANDLER_END(INPUT)

TAG_HANDLER_BEGIN(SELECT, "SELECT")
TAG_HANDLER_PROC(tag) {
  wxWindow* page = PageWindow(m_WParser);
  if (page != nullptr) PlaceInline(m_WParser, MakeUserList(page, tag));
  ParseInner(tag);
  return true;
}
TAG_HANDLER_END(SELECT)

TAGS_MODULE_BEGIN(Inputs)
TAGS_MODULE_ADD(INPUT)
TAGS_MODULE_END(Inputs)

TAGS_MODULE_BEGIN(Selects)
TAGS_MODULE_ADD(SELECT)
TAGS_MODULE_END(Selects)

}  // namespace kelo::orlan::forms
