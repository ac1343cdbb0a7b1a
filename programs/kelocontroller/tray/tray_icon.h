// CTrayIcon: the controller's icon in the notification area, where the
// desktop has one: its tooltip tells the status, its menu shows the log
// window, tells what the controller is or quits the controller.
#pragma once

#include <wx/taskbar.h>
#include <wx/weakref.h>

#include <functional>
#include <string>

#include "programs/kelocontroller/tray/about_box.h"

namespace kelo::controller {

class CTrayIcon : public wxTaskBarIcon {
 public:
  enum MenuId { kTitleId = 10004, kShowLogId = 10002, kAboutId = wxID_ABOUT, kQuitId = 10001 };

  CTrayIcon(std::function<void()> show_log, std::function<void()> quit);
  // False when the desktop has no notification area or refused the icon.
  bool Show(const std::string& tooltip);
  // The menu the toolkit shows; its items reach this icon as menu events.
  wxMenu* BuildMenu();
  // The open About box, if any.
  CAboutBox* about_box() const { return about_.get(); }
  // Opens the About box, or raises the one open.
  void ShowAbout();

 protected:
  wxMenu* CreatePopupMenu() override;

 private:
  std::function<void()> show_log_;
  std::function<void()> quit_;

  // Ends itself; one at a time.
  wxWeakRef<CAboutBox> about_;
};

}  // namespace kelo::controller
