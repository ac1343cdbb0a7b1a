// CAboutBox: what the controller is, its version and the notice of rights,
// opened from the tray menu. Modeless, so that the controller's loop goes
// on serving while it is open; OK or its close button ends it.
//
// Made by MakeTopLevelWindow and let go of to the toolkit: it ends itself.
#pragma once

#include <wx/dialog.h>

#include <string>

namespace kelo::controller {

class CAboutBox : public wxDialog {
 public:
  static constexpr char kWindowName[] = "about";

  CAboutBox();

  // The texts it shows, in its language.
  static std::string Title();
  static std::string VersionLine();
  static std::string RightsNotice();
};

}  // namespace kelo::controller
