/*
 * Finds, describes and starts the controller program, and passes set requests for storages to the
 * main window as record events. GetControllerVersion reads the file that GetControllerPath finds,
 * while RunController goes by the autostart command alone. The three request methods end in one
 * helper that drops invalid storages and a null window. The class keeps no state; the registry and
 * the file system are read anew on each call.
 */
#include "frame/app/companions/kelo_assign.h"

#include <filesystem>
#include <vector>

#include "kits/companion/launcher/program_launcher.h"
#include "frame/app/companions/registry_text.h"
#include "frame/app/profile_settings.h"
#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/safearray.h"

namespace kelo::app {

using kelo::records::KeloRecordsEvents_t;
using kelo::records::srreClearingRequest;
using kelo::records::srreSetLoadRequest;
using kelo::corelib::CKeloStorage;

namespace {

namespace fs = std::filesystem;

constexpr const char* kAssignLinks[] = {"{B9363154-F4F0-4E15-9A42-AFED3AD820F8}",
                                        "{E14AA149-3576-4721-B4D2-AFABF26C749D}",
                                        "{A228C428-71D5-4901-8F0A-EF15D24C28DA}"};
constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kRunValue = "KeloController";
constexpr const char* kControllerName = "kelocontroller";

bool IsFile(const fs::path& path) {
  // The error_code form does not throw: a missing or unreadable path simply counts as no file.
  std::error_code error;
  return fs::is_regular_file(path, error);
}

}  // namespace

bool CKeloAssign::IsAssignLink(const CString& name) {
  for (const char* link : kAssignLinks)
    if (name == CString(link)) return true;
  return false;
}

namespace {

void Request(ICommandBus* window, const CKeloStorage& storage, KeloRecordsEvents_t event) {
  if (storage.IsValid() && window) window->ReportRecordEvent(storage, event);
}

}  // namespace

void CKeloAssign::RequestSetLoad(ICommandBus* window, const CKeloStorage& storage) {
  Request(window, storage, srreSetLoadRequest);
}

void CKeloAssign::RequestClearing(ICommandBus* window, const CKeloStorage& storage) {
  Request(window, storage, srreClearingRequest);
}

void CKeloAssign::RequestSetLoads(ICommandBus* window, const VARIANT& storages) {
  // The type must match exactly, so a by-reference array or a single storage is turned away before
  // parray is read.
  if (storages.vt != (VT_ARRAY | VT_VARIANT) || storages.parray == nullptr) return;
  LONG low = 0;
  LONG high = -1;
  if (FAILED(SafeArrayGetLBound(storages.parray, 1, &low)) || FAILED(SafeArrayGetUBound(storages.parray, 1, &high)))
    return;
  // The array's own bounds are used because its first index need not be 0; an empty array has high
  // below low and asks for no set.
  for (LONG index = low; index <= high; ++index) {
    CComVariant element;
    // One unreadable element or one of another type is skipped, and the rest are still requested.
    // The variant is new in each pass, so it releases its element before the next is fetched.
    if (FAILED(SafeArrayGetElement(storages.parray, &index, &element))) continue;
    if (element.vt == VT_DISPATCH || element.vt == VT_UNKNOWN)
      RequestSetLoad(window, CKeloStorage(element.vt == VT_DISPATCH ? element.pdispVal : element.punkVal));
  }
}

bool CKeloAssign::IsRemoteRelease() { return CProfileSettings::GetRemoteRelease(); }

CString CKeloAssign::GetControllerCommand() { return ReadRegistryText(HKEY_CURRENT_USER, kRunKey, kRunValue); }

std::string CKeloAssign::GetControllerPath() {
  const fs::path beside = fs::path(ProgramFolder()) / kControllerName;
  if (IsFile(beside)) return beside.string();
  const std::vector<std::string> command = SplitCommandLine(GetControllerCommand().GetString());
  // The command's first word is the program; it counts only when the file exists, so a stale
  // autostart entry yields an empty path.
  if (!command.empty() && IsFile(command.front())) return command.front();
  return {};
}

CString CKeloAssign::GetControllerVersion() { return ProgramVersionText(GetControllerPath()); }

bool CKeloAssign::RunController() {
  std::vector<std::string> command = SplitCommandLine(GetControllerCommand().GetString());
  if (command.empty()) return false;
  // Copied before the erase, which destroys the first element; what remains in command is the
  // argument list alone.
  const std::string program = command.front();
  command.erase(command.begin());
  return CurrentProgramLauncher().StartCompanion(program, command);
}

}  // namespace kelo::app
