/*
 * Builds a frame with a read-only text, a two-part status bar and menus, and keeps it alive while
 * hidden. Menu items are bound by id to the owner's commands, which Run calls if they are set. The
 * ERP item moves between the File menu and erp_item_ as the switch changes, checked once at the
 * end of BuildMenus and again at each menu opening.
 */
#include "programs/kelocontroller/tray/log_window.h"

#include <wx/menu.h>
#include <wx/sizer.h>

#include "kits/companion/service/text_catalog.h"

namespace kelo::controller {
namespace {

wxString Translated(const char* text) { return wxString::FromUTF8(Tr(text)); }

}  // namespace

CLogWindow::CLogWindow(LogWindowCommands commands)
    : wxFrame(nullptr, 10000, "Kelo Controller", wxDefaultPosition, wxSize(490, 570), wxDEFAULT_FRAME_STYLE, "frame"),
      commands_(std::move(commands)) {
  text_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                         wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, "text");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(text_, 1, wxEXPAND);
  SetSizer(sizer);
  CreateStatusBar(2, wxSTB_SIZEGRIP, wxID_ANY, "status_line");
  BuildMenus();
  Centre(wxBOTH);
  // Closing only hides it; the controller goes on.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    // A close that cannot be refused, such as Close(true), goes on to Destroy.
    if (event.CanVeto()) {
      event.Veto();
      Hide();
      return;
    }
    Destroy();
  });
}

void CLogWindow::BuildMenus() {
  auto* bar = new wxMenuBar();
  if (!commands_.web_portal_mode) {
    file_menu_ = new wxMenu();
    file_menu_->Append(kManualSyncId, Translated("Manual sync"));
    file_menu_->Append(kImportExportId, Translated("Import/Export data from Rovu"));
    bar->Append(file_menu_, Translated("&File"));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Run(commands_.manual_sync); }, kManualSyncId);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Run(commands_.import_export); }, kImportExportId);
    Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
      RefreshFileMenu();
      // Lets the frame's own handling of the event run too.
      event.Skip();
    });
  }
  auto* help_menu = new wxMenu();
  help_menu->Append(kHelpId, Translated("Help"), Translated("Kelo Controller help manual"));
  help_menu->Append(kAboutId, Translated("About..."), Translated("Information on the Kelo Controller"));
  bar->Append(help_menu, "?");
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Run(commands_.show_manual); }, kHelpId);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Run(commands_.show_about); }, kAboutId);
  SetMenuBar(bar);
  // BuildMenus added the ERP item unconditionally; this takes it out again if the switch is off.
  RefreshFileMenu();
}

void CLogWindow::RefreshFileMenu() {
  if (file_menu_ == nullptr) return;
  const bool enabled = commands_.erp_enabled && commands_.erp_enabled();
  // The menu itself tells whether the item is in, so repeated calls with an unchanged switch do
  // nothing.
  const bool shown = file_menu_->FindItem(kImportExportId) != nullptr;
  if (enabled && !shown) {
    // Append takes ownership and Remove hands it back undeleted, so the item has one owner at a
    // time. The binding is on the frame and survives the move.
    file_menu_->Append(erp_item_.release());
  } else if (!enabled && shown) {
    erp_item_.reset(file_menu_->Remove(kImportExportId));
  }
}

void CLogWindow::Run(const std::function<void()>& command) const {
  // Calling an empty std::function would throw.
  if (command) command();
}

void CLogWindow::Append(const std::string& text) {
  // Checked before the new text goes in: at 499 lines a text of ten lines is still added, and the
  // next call clears them all.
  if (text_->GetNumberOfLines() >= kMaxLines) {
    text_->Clear();
    text_->AppendText(wxString::FromUTF8(Tr("Server log:")) + "\n===========\n\n");
  }
  text_->AppendText(wxString::FromUTF8(text));
}

void CLogWindow::SetClientCount(int count) {
  // The translated text is the format, so a catalog entry must keep exactly one %d.
  SetStatusText(wxString::Format(wxString::FromUTF8(Tr("Ready: %d clients connected")), count), 1);
}

}  // namespace kelo::controller
