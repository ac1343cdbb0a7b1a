// The toolkit's base started once for a headless test program, so that
// queued events can be handed over as the program's loop would.
#pragma once

#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>

namespace kelo::release::testing {

// True once the toolkit runs; it ends with the program.
inline bool StartConsoleApp() {
  static const bool ready = [] {
    // The toolkit owns the application object it is handed.
    wxApp::SetInstance(new wxAppConsole);
    const bool initialised = wxInitialize();
    std::atexit([] { wxUninitialize(); });
    return initialised;
  }();
  return ready;
}

// Every queued event handed to its handler.
inline void HandQueuedEvents() {
  while (wxTheApp->HasPendingEvents()) wxTheApp->ProcessPendingEvents();
}

}  // namespace kelo::release::testing
