/*
 * Shows a message in a dialog that does not stop the caller, with its icon and buttons derived
 * from the usual message box style bits. The constructor strips those bits from the window style,
 * turns them into an art id and a list of button ids, and binds each button to one handler. With a
 * parent that handler posts a notice and leaves the box open; without one it stores the return
 * code and destroys the box.
 */
#include "programs/orlan/window/modeless_box.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <vector>

#include "programs/orlan/window/notifications.h"
#include "platform/ui/child_window.h"

namespace kelo::orlan {

namespace {

long BoxStyle(wxWindow* parent, long style) {
  // The wxDIALOG_NO_PARENT flag keeps the toolkit from adopting the top window as parent. OnButton
  // relies on this, since it picks its branch by whether GetParent is null.
  long box = style | wxCAPTION | wxSTAY_ON_TOP | wxRESIZE_BORDER;
  if (parent == nullptr) box |= wxDIALOG_NO_PARENT;
  // The button and icon bits were meant for the message box style, so they are masked out before
  // wxDialog could read them as window styles.
  return box & ~(wxYES | wxNO | wxOK | wxCANCEL | wxICON_MASK);
}

wxString ButtonLabel(int id) {
  switch (id) {
    case wxID_CANCEL: return _("&Cancel");
    case wxID_YES: return _("&Yes");
    case wxID_NO: return _("&No");
    default: return _("&OK");
  }
}

}  // namespace

wxArtID ModelessBoxIcon(long style) {
  // The tests do not exclude one another, so a later match overwrites an earlier one: question
  // together with hand gives the error icon.
  wxArtID icon = wxART_INFORMATION;
  if (style & wxICON_QUESTION) icon = wxART_QUESTION;
  if (style & wxICON_EXCLAMATION) icon = wxART_WARNING;
  if (style & wxICON_INFORMATION) icon = wxART_INFORMATION;
  if (style & wxICON_HAND) icon = wxART_ERROR;
  return icon;
}

std::vector<int> ModelessBoxButtons(long style) {
  std::vector<int> ids;
  if (style & wxCANCEL) ids.push_back(wxID_CANCEL);
  if (style & wxYES) ids.push_back(wxID_YES);
  if (style & wxNO) ids.push_back(wxID_NO);
  // OK is also the fallback, so the box has at least one button: style 0 gives only OK, while
  // wxYES | wxNO gives Yes and No without OK.
  if ((style & wxOK) || ids.empty()) ids.push_back(wxID_OK);
  return ids;
}

ModelessBox::ModelessBox(wxWindow* parent, const std::string& caption, const std::string& message, long style)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(caption), wxDefaultPosition, wxDefaultSize,
               BoxStyle(parent, style), "dialog") {
  auto* text = new wxBoxSizer(wxHORIZONTAL);
  text->Add(kelo::ui::MakeChildWindow<wxStaticBitmap>(
                this, wxID_ANY, wxArtProvider::GetBitmapBundle(ModelessBoxIcon(style), wxART_OTHER)),
            0, wxALL, 10);
  text->Add(kelo::ui::MakeChildWindow<wxStaticText>(this, wxID_ANY, wxString::FromUTF8(message)), 1,
            wxALL | wxEXPAND, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  for (const int id : ModelessBoxButtons(style)) {
    buttons->Add(kelo::ui::MakeChildWindow<wxButton>(this, id, ButtonLabel(id)), 0, wxALL, 5);
    Bind(wxEVT_BUTTON, &ModelessBox::OnButton, this, id);
  }
  auto* layout = new wxBoxSizer(wxVERTICAL);
  layout->Add(text, 1, wxEXPAND);
  layout->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
  SetSizerAndFit(layout);
  Centre();
}

// The event is not skipped, so wxDialog's own handling of OK and Cancel, which would close or hide
// the box, does not run.
void ModelessBox::OnButton(wxCommandEvent& event) {
  if (wxWindow* parent = GetParent()) {
    if (!parent->IsEnabled()) parent->Enable(true);
    // The box passes itself as sender, so the receiver can tell which box answered. It is not
    // closed here.
    PostNotice(*parent, kNoticeBoxButton, event.GetId(), {}, this);
    return;
  }
  SetReturnCode(event.GetId());
  // Destroy puts off deleting a top-level window until pending events are done, so this handler
  // can still return into a living object.
  Destroy();
}

}  // namespace kelo::orlan
