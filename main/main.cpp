// kelo: the program the user starts.
#include <wx/app.h>

#include "frame/main/termination_signal.h"
#include "main/kelo_application.h"

wxIMPLEMENT_APP_NO_MAIN(kelo::main::CKeloApplication);

int main(int argc, char** argv) {
  // Before any thread exists, so that only the watcher takes them.
  kelo::frame::CTerminationSignal::BlockSignals();
  return wxEntry(argc, argv);
}
