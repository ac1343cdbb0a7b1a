// kelo: the program the user starts.
#include <wx/app.h>

#include <optional>
#include <string>
#include <vector>

#include "programs/kelo/window/termination_signal.h"
#include "programs/kelo/kelo_application.h"
#include "programs/kelo/server_command.h"
#include "platform/registry/ansi_code_page_setting.h"
#include "platform/sys/file_size_signal.h"

wxIMPLEMENT_APP_NO_MAIN(kelo::main::CKeloApplication);

int main(int argc, char** argv) {
  // Before any thread exists, so that only the watcher takes them.
  kelo::frame::CTerminationSignal::BlockSignals();
  // Also before any thread: every text the program converts is in this page.
  kelo::registry::StartInInstallationAnsiCodePage("kelo");
  kelo::sys::IgnoreFileSizeSignal();
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (const std::optional<int> code = kelo::main::RunServerCommand(arguments)) return *code;
  return wxEntry(argc, argv);
}
