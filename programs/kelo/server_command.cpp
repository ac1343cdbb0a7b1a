#include "programs/kelo/server_command.h"

#include <filesystem>

#include "frame/app/command_line_info.h"
#include "frame/app/shell_file_types_kelo.h"
#include "programs/kelo/window/kelo_wx_app.h"
#include "programs/kelo/server_registration.h"

namespace kelo::main {

std::string ExecutablePath() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string("kelo") : program.string();
}

std::optional<int> RunServerCommand(const std::vector<std::string>& arguments) {
  using kelo::app::CCommandLineInfoExt;
  CCommandLineInfoExt command_line;
  command_line.ParseArguments(arguments);
  const int command = command_line.server_command();
  if (command == CCommandLineInfoExt::kNoServerCommand) return std::nullopt;
  bool done = false;
  if (command == CCommandLineInfoExt::kServerRegister) {
    kelo::app::CShellFileTypesKelo::RegisterAll(false);
    done = RegisterServer(ExecutablePath());
  } else {
    kelo::app::CShellFileTypesKelo::UnregisterAll(false);
    done = UnregisterServer();
  }
  return done ? kelo::frame::CKeloWxApp::kExitDone : kelo::frame::CKeloWxApp::kExitFailed;
}

}  // namespace kelo::main
