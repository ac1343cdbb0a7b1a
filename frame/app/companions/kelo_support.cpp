/*
 * Starts remote support in one of two ways, decided afresh on each call: a non-empty address from
 * the profile settings goes to the desktop's opener, and without one the first support program
 * found on disk is started.
 */
#include "frame/app/companions/kelo_support.h"

#include <filesystem>

#include "kits/companion/launcher/program_launcher.h"
#include "frame/app/profile_settings.h"

namespace kelo::app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSupportPrograms[] = {"kelosupport", "Support_Tool"};
// The desktop's opener of addresses; the address is its one argument.
constexpr const char* kOpener = "xdg-open";

}  // namespace

std::string CKeloSupport::GetSupportProgram() {
  for (const char* name : kSupportPrograms) {
    const fs::path path = fs::path(ProgramFolder()) / name;
    std::error_code error;
    // With the error code a failed lookup does not throw; it counts as not found and the next name
    // is tried.
    if (fs::is_regular_file(path, error)) return path.string();
  }
  return {};
}

bool CKeloSupport::IsAvailable() {
  return !CProfileSettings::GetRemoteSupportAddress().IsEmpty() || !GetSupportProgram().empty();
}

bool CKeloSupport::Run() {
  const CString address = CProfileSettings::GetRemoteSupportAddress();
  // A set address decides alone: if the opener does not start, that result is returned and no
  // support program is tried.
  if (!address.IsEmpty()) return CurrentProgramLauncher().StartCompanion(kOpener, {address.GetString()});
  const std::string program = GetSupportProgram();
  return !program.empty() && CurrentProgramLauncher().StartCompanion(program, {});
}

}  // namespace kelo::app
