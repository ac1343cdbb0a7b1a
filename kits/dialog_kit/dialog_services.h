// What the dialogs, sheets and docked windows need of the application:
// its profile settings, its main window and its base folder. The application object
// installs its implementation at start-up; without one, nothing is
// persisted and no commit is asked for.
//
// GUI thread only. The installer keeps the object alive while it is set.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

class wxWindow;

namespace kelo::dialogs {

// The user's profile of the application key (sections of values).
class IProfile {
 public:
  virtual ~IProfile() = default;
  virtual CString GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR default_value) = 0;
  virtual bool WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) = 0;
  virtual int GetProfileInt(LPCSTR section, LPCSTR entry, int default_value) = 0;
  virtual bool WriteProfileInt(LPCSTR section, LPCSTR entry, int value) = 0;
};

class IDialogServices {
 public:
  virtual ~IDialogServices() = default;
  // Null when the application keeps no profile.
  virtual IProfile* GetProfile() = 0;
  // The main window: the owner of dialogs that name none (null without one).
  virtual wxWindow* GetMainWindow() = 0;
  // The window of the main window's active view (null without one).
  virtual wxWindow* GetActiveView() = 0;
  // Asks the main window to commit the data of the kinds in `flags`.
  virtual void RequestCommit(UINT flags) = 0;
  // The program's base data folder (empty when it has none).
  virtual CString GetBaseFolder() = 0;
};

// The services in use, null when none are installed.
IDialogServices* GetDialogServices();
void SetDialogServices(IDialogServices* services);

// The profile of the services in use, null without one.
IProfile* GetDialogProfile();

}  // namespace kelo::dialogs
