/*
 * Builds a fixed-size dialog from three stacked controls, a bold header, a read-only text and a
 * close button, and closes itself when the button is pressed.
 */
#include "programs/keloassign/window/text_window.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/ui/child_window.h"
#include "platform/ui/translation.h"

namespace kelo::assign {
namespace {

using kelo::ui::MakeChildWindow;
using kelo::ui::Tr;

const wxSize kTextWindowSize(400, 400);
constexpr int kBorder = 2;

}  // namespace

// "Remarks" is just the title at creation; the caller's title replaces it at the end.
CTextWindow::CTextWindow(wxWindow* parent, const wxString& header, const wxString& body, const wxString& title)
    : wxDialog(parent, wxID_ANY, Tr("Remarks"), wxDefaultPosition, kTextWindowSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog") {
  auto* rows = new wxBoxSizer(wxVERTICAL);
  auto* head = MakeChildWindow<wxStaticText>(this, wxID_ANY, header);
  head->SetFont(wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
  rows->Add(head, 0, wxALL, kBorder);
  // Proportion 1 gives the text the height that header and button leave over; the border flag
  // applies on all sides.
  rows->Add(MakeChildWindow<wxTextCtrl>(this, wxID_ANY, body, wxDefaultPosition, wxDefaultSize,
                                        wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP),
            1, wxEXPAND | wxALL, kBorder);
  rows->Add(MakeChildWindow<wxButton>(this, kTextWindowClose, Tr("Close")), 0, wxALIGN_RIGHT | wxALL,
            kBorder);
  SetSizer(rows);
  CentreOnParent();
  SetTitle(title);
  // Close() takes the same path as the caption's close box, so both ways of leaving behave alike.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); }, kTextWindowClose);
}

}  // namespace kelo::assign
