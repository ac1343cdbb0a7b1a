// CTrayIcon: the controller's icon in the notification area, where the
// desktop has one: its tooltip tells the status, its menu shows the log
// window or quits the controller.
#pragma once

#include <wx/taskbar.h>

#include <functional>
#include <string>

namespace kelo::controller {

class CTrayIcon : public wxTaskBarIcon {
 public:
  enum MenuId { kTitleId = 10004, kShowLogId = 10002, kQuitId = 10001 };

  CTrayIcon(std::function<void()> show_log, std::function<void()> quit);
  // False when the desktop has no notification area or refused the icon.
  bool Show(const std::string& tooltip);

 protected:
  wxMenu* CreatePopupMenu() override;

 private:
  std::function<void()> show_log_;
  std::function<void()> quit_;
};

}  // namespace kelo::controller
