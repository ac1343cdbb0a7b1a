#include "frame/app/companions/kelo_assign.h"

#include <filesystem>
#include <vector>

#include "frame/app/companions/program_launcher.h"
#include "frame/app/companions/registry_text.h"
#include "frame/app/profile_settings.h"

namespace kelo::app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kAssignLinks[] = {"{B9363154-F4F0-4E15-9A42-AFED3AD820F8}",
                                        "{E14AA149-3576-4721-B4D2-AFABF26C749D}",
                                        "{A228C428-71D5-4901-8F0A-EF15D24C28DA}"};
constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kRunValue = "KeloController";
constexpr const char* kControllerName = "kelocontroller";

bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

}  // namespace

bool CKeloAssign::IsAssignLink(const CString& name) {
  for (const char* link : kAssignLinks)
    if (name == CString(link)) return true;
  return false;
}

bool CKeloAssign::IsRemoteRelease() { return CProfileSettings::GetRemoteRelease(); }

CString CKeloAssign::GetControllerCommand() { return ReadRegistryText(HKEY_CURRENT_USER, kRunKey, kRunValue); }

std::string CKeloAssign::GetControllerPath() {
  const fs::path beside = fs::path(ProgramFolder()) / kControllerName;
  if (IsFile(beside)) return beside.string();
  const std::vector<std::string> command = SplitCommandLine(GetControllerCommand().GetString());
  if (!command.empty() && IsFile(command.front())) return command.front();
  return {};
}

CString CKeloAssign::GetControllerVersion() { return ProgramVersionText(GetControllerPath()); }

bool CKeloAssign::RunController() {
  std::vector<std::string> command = SplitCommandLine(GetControllerCommand().GetString());
  if (command.empty()) return false;
  const std::string program = command.front();
  command.erase(command.begin());
  return CurrentProgramLauncher().StartCompanion(program, command);
}

}  // namespace kelo::app
