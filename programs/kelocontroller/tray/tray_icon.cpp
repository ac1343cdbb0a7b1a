/*
 * Puts the controller's icon into the notification area and routes its menu. Chosen items come
 * back to the icon as menu events, which the constructor binds by id to the two callbacks or to
 * ShowAbout; a double click runs the same callback as the log item. Both callbacks must be set,
 * since they are called unchecked.
 */
#include "programs/kelocontroller/tray/tray_icon.h"

#include <wx/artprov.h>
#include <wx/menu.h>

#include "kits/companion/service/text_catalog.h"
#include "platform/ui/top_level_window.h"

namespace kelo::controller {

CTrayIcon::CTrayIcon(std::function<void()> show_log, std::function<void()> quit)
    : show_log_(std::move(show_log)), quit_(std::move(quit)) {
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { show_log_(); }, kShowLogId);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { quit_(); }, kQuitId);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowAbout(); }, kAboutId);
  Bind(wxEVT_TASKBAR_LEFT_DCLICK, [this](wxTaskBarIconEvent&) { show_log_(); });
}

bool CTrayIcon::Show(const std::string& tooltip) {
  if (!wxTaskBarIcon::IsAvailable()) return false;
  return SetIcon(wxArtProvider::GetBitmapBundle(wxART_INFORMATION, wxART_OTHER, wxSize(16, 16)),
                 wxString::FromUTF8(tooltip));
}

wxMenu* CTrayIcon::CreatePopupMenu() {
  // The toolkit deletes the menu once it has shown it.
  return BuildMenu();
}

wxMenu* CTrayIcon::BuildMenu() {
  auto* menu = new wxMenu;
  menu->Append(kTitleId, "Kelo Controller")->Enable(false);
  menu->Append(kShowLogId, wxString::FromUTF8(Tr("Show log window")));
  menu->Append(kAboutId, wxString::FromUTF8(Tr("About...")));
  menu->AppendSeparator();
  // Quitting is the running account's right: the controller runs under it.
  menu->Append(kQuitId, wxString::FromUTF8(Tr("Quit")));
  return menu;
}

void CTrayIcon::ShowAbout() {
  // Released because the box deletes itself; the weak reference is then null again, and the next
  // call makes a new box.
  if (!about_) about_ = kelo::ui::MakeTopLevelWindow<CAboutBox>().release();
  about_->Show();
  about_->Raise();
}

}  // namespace kelo::controller
