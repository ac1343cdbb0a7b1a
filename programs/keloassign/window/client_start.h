// The start of the client after the single-instance check: the program
// folder, the language, the patient file and the main window, each failure
// told in the boxes the user knows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "programs/keloassign/window/client_frame.h"
#include "programs/keloassign/window/startup.h"
#include "platform/ui/top_level_window.h"

namespace kelo::assign {

struct StartOptions {
  // The arguments after the program's name.
  std::vector<std::string> arguments;
  int system_language = 0;
  bool connect_at_start = true;
};

struct ClientStarted {
  // Outlives the window, whose texts it translates.
  LanguageSetup language;
  // None when the start ends.
  kelo::ui::TopLevelWindowPtr<CClientFrame> frame;
};

ClientStarted StartClient(const StartOptions& options);

}  // namespace kelo::assign
