// SettingsPageServices: what the program's own settings pages tell or
// start beyond the options they store: the main window, told through its
// command bus when a switch of its menus changed, and the worker that
// copies the records into the shared folder, made on first use, which the
// network page starts and stops with the copy; and the application side
// that names the issuer of the company's certificate. The window side and
// the application side are not owned and must outlive the sheet; an empty
// worker leaves the copy's worker as it is.
#pragma once

#include <functional>

#include "frame/app/user_administration_host.h"
#include "frame/app/window_side.h"

namespace kelo::app {
class CKeloApp;
class CThreadSync;
}

namespace kelo::dialogs {

struct SettingsPageServices {
  const kelo::app::CWindowSide& window;
  // Names the issuer of the company page's renewed certificate.
  const kelo::app::IUserAdministrationHost& administration;
  std::function<kelo::app::CThreadSync*()> sync_worker;
};

// The application's own; they live as long as the application.
SettingsPageServices SettingsPageServicesOf(kelo::app::CKeloApp& app);

}  // namespace kelo::dialogs
