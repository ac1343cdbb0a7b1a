// What the controller shows the user, behind an interface so that the core
// runs and is tested without windows: message boxes, the notification
// window, the tray's refresh and the log window's text.
#pragma once

#include <cstdint>
#include <string>

namespace kelo::controller {

class IControllerUi {
 public:
  virtual ~IControllerUi() = default;
  virtual void ShowMessageBox(const std::string& text, const std::string& caption) = 0;
  // failed: the failure picture; code 0: no error line.
  virtual void ShowNotice(const std::string& text, bool failed, int code) = 0;
  // The status word changed since the tray last showed it; false when the
  // tray icon could not be set.
  virtual bool RefreshStatus(std::uint32_t status, const std::string& host, int port) = 0;
  virtual void AppendLog(const std::string& text) = 0;
  virtual void ShowClientCount(int count) = 0;
};

}  // namespace kelo::controller
