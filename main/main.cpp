// kelo: the program the user starts.
#include <wx/app.h>

#include <cstdio>

#include "frame/main/termination_signal.h"
#include "main/kelo_application.h"
#include "platform/registry/ansi_code_page_setting.h"

wxIMPLEMENT_APP_NO_MAIN(kelo::main::CKeloApplication);

int main(int argc, char** argv) {
  // Before any thread exists, so that only the watcher takes them.
  kelo::frame::CTerminationSignal::BlockSignals();
  // Also before any thread: every text the program converts is in this page.
  const kelo::registry::AnsiCodePageChoice page = kelo::registry::UseInstallationAnsiCodePage();
  if (!page.problem.empty()) std::fprintf(stderr, "kelo: %s\n", page.problem.c_str());
  return wxEntry(argc, argv);
}
