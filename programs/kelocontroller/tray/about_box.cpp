/*
 * Lays the box out once, in the constructor, as a single column that is fitted to its contents and
 * centred. The static methods fetch their texts through the catalog, so the box keeps the language
 * set when it was made. OK and the close button both end in the close event, whose handler
 * destroys the window.
 */
#include "programs/kelocontroller/tray/about_box.h"

#include <wx/button.h>
#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "kits/companion/wire/request_codes.h"
#include "kits/companion/service/text_catalog.h"
#include "platform/text/code_page.h"

namespace kelo::controller {

CAboutBox::CAboutBox()
    : wxDialog(nullptr, wxID_ANY, wxString::FromUTF8(Title()), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, kWindowName) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* name = new wxStaticText(this, wxID_ANY, "Kelo Controller");
  name->SetFont(wxFont(14, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
  name->SetForegroundColour(wxColour(0x20, 0x6C, 0x31));
  sizer->Add(name, 0, wxALL, 12);
  sizer->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(VersionLine())), 0, wxLEFT | wxRIGHT, 12);
  auto* rights = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(RightsNotice()));
  // Wrapped before SetSizerAndFit measures it; otherwise the longest line of the notice would set
  // the width of the box.
  rights->Wrap(FromDIP(360));
  sizer->Add(rights, 0, wxALL, 12);
  sizer->Add(new wxButton(this, wxID_OK), 0, wxALIGN_RIGHT | wxALL, 12);
  SetSizerAndFit(sizer);
  Centre(wxBOTH);
  // Modeless: the toolkit would only hide it.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(true); }, wxID_OK);
  // Destroy only queues the deletion, so this handler can still return.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
}

std::string CAboutBox::Title() { return Tr("About Kelo Controller"); }

std::string CAboutBox::VersionLine() { return Tr("Version") + " " + kelo::text::Utf16ToUtf8(kVersionText); }

std::string CAboutBox::RightsNotice() {
  return Tr("Copyright (c) Quorvane. All rights reserved.") + "\n" +
         Tr("This program may be used only under the licence it was supplied with.");
}

}  // namespace kelo::controller
