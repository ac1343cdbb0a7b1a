#include "controller/tray/tray_icon.h"

#include <wx/artprov.h>
#include <wx/menu.h>

namespace kelo::controller {

CTrayIcon::CTrayIcon(std::function<void()> show_log, std::function<void()> quit)
    : show_log_(std::move(show_log)), quit_(std::move(quit)) {
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { show_log_(); }, kShowLogId);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { quit_(); }, kQuitId);
  Bind(wxEVT_TASKBAR_LEFT_DCLICK, [this](wxTaskBarIconEvent&) { show_log_(); });
}

bool CTrayIcon::Show(const std::string& tooltip) {
  if (!wxTaskBarIcon::IsAvailable()) return false;
  return SetIcon(wxArtProvider::GetBitmapBundle(wxART_INFORMATION, wxART_OTHER, wxSize(16, 16)),
                 wxString::FromUTF8(tooltip));
}

wxMenu* CTrayIcon::CreatePopupMenu() {
  // The toolkit deletes the menu once it has shown it.
  auto* menu = new wxMenu;
  menu->Append(kTitleId, "Kelo Controller")->Enable(false);
  menu->Append(kShowLogId, _("Show log window"));
  menu->AppendSeparator();
  // Quitting is the running account's right: the controller runs under it.
  menu->Append(kQuitId, _("Quit"));
  return menu;
}

}  // namespace kelo::controller
