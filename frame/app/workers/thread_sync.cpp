#include "frame/app/workers/thread_sync.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/corelib/system/file_helpers.h"
#include "frame/app/app_message.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"
#include "frame/app/message_ids.h"
#include "frame/app/profile_settings.h"
#include "frame/app/workers/file_copy.h"
#include "store/kelo_store_device.h"

namespace kelo::app {

using kelo::store::CKeloStoreDevice;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CFileHelpers;
using kelo::corelib::WaitForHandlePumping;

namespace fs = std::filesystem;

namespace {

constexpr const char* kShortcutExtension = ".lnk";

fs::path Native(const CString& path) { return kelo::corelib::NativePath(path); }

fs::path SyncFolder() { return Native(CFileSystemHandler::GetInstance()->GetFolder(CFileSystemHandler::kindSync)); }

// The shortcuts: links and files alike, also those whose target is gone.
std::vector<fs::path> ListShortcuts(const fs::path& folder) {
  std::vector<fs::path> shortcuts;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    std::error_code kind_error;
    const fs::file_status status = entry->symlink_status(kind_error);
    if (fs::is_symlink(status) || fs::is_regular_file(status)) shortcuts.push_back(entry->path());
  }
  std::sort(shortcuts.begin(), shortcuts.end());
  return shortcuts;
}

// The part of the target below the folder; empty when it does not lie in it.
fs::path RelativeInside(const fs::path& target, const fs::path& folder) {
  const fs::path normal_target = target.lexically_normal();
  const fs::path normal_folder = folder.lexically_normal();
  auto [folder_end, target_at] =
      std::mismatch(normal_folder.begin(), normal_folder.end(), normal_target.begin(), normal_target.end());
  // A trailing separator leaves an empty last element.
  if (folder_end != normal_folder.end() && !(std::next(folder_end) == normal_folder.end() && folder_end->empty()))
    return {};
  fs::path rest;
  for (; target_at != normal_target.end(); ++target_at) rest /= *target_at;
  return rest;
}

}  // namespace

CThreadSync::~CThreadSync() { Stop(); }

bool CThreadSync::IsEnabled() {
  return CProfileSettings::GetNetworkCopy() && !CProfileSettings::GetNetworkFolder().IsEmpty();
}

bool CThreadSync::AddShortcut(const CString& name, const CString& path) {
  if (path.IsEmpty()) return false;
  const fs::path folder = SyncFolder();
  if (folder.empty()) return false;
  std::error_code error;
  fs::create_directories(folder, error);
  const fs::path shortcut = folder / (std::string(name.GetString()) + kShortcutExtension);
  fs::remove(shortcut, error);
  fs::create_symlink(Native(path), shortcut, error);
  return !error;
}

bool CThreadSync::Add(const CString& path) { return AddShortcut(CFileHelpers::HashName(path, false), path); }

bool CThreadSync::AddRecord(const CKeloStorage& record) {
  return Add(CFileSystemHandler::GetInstance()->GetRecordFileName(record, false, 0));
}

bool CThreadSync::AddDeviceFile(int kind, CKeloStoreDevice* device) {
  if (!device || (kind != CKeloApp::folderRecord && kind != CKeloApp::folderPdf)) return false;
  const CString file = CKeloApp::___GetFilename(static_cast<CKeloApp::Folder_t>(kind), device);
  if (file.IsEmpty() || !CFileHelpers::FileExists(file)) return false;
  const CString name = device->GetStorage().GetProperty(4, sofNoCreate).Build() + CFileHelpers::GetFileTitle(file) +
                       (kind == CKeloApp::folderRecord ? "Vsf" : "Pdf");
  return AddShortcut(name, file);
}

void CThreadSync::Run() {
  if (!IsEnabled()) {
    WriteAppMessage(window_, kMsgSyncNotSetUp);
    return;
  }
  WriteAppMessage(window_, kMsgSyncStarted);
  for (;;) {
    ProcessShortcuts();
    if (WaitForHandlePumping(GetEvent(0), round_ms_)) break;
  }
  WriteAppMessage(window_, kMsgSyncEnded);
}

void CThreadSync::ProcessShortcuts() {
  const fs::path records = Native(CFileSystemHandler::GetInstance()->GetFolder(CFileSystemHandler::kindRecords));
  const fs::path copy_folder = Native(CProfileSettings::GetNetworkFolder());
  if (records.empty() || copy_folder.empty()) return;
  for (const fs::path& shortcut : ListShortcuts(SyncFolder())) {
    if (IsStopSignaled()) return;
    ProcessShortcut(shortcut, records, copy_folder);
  }
}

void CThreadSync::ProcessShortcut(const fs::path& shortcut, const fs::path& records, const fs::path& copy_folder) {
  std::error_code error;
  const fs::path target = fs::read_symlink(shortcut, error);
  if (error) return;
  const fs::path below = RelativeInside(target, records);
  // Only what lies inside the records folder has a place below the copy folder.
  if (below.empty()) {
    fs::remove(shortcut, error);
    failure_reported_ = false;
    return;
  }
  const fs::path destination = copy_folder / below;
  if (fs::exists(target, error) && workers::IsNewer(target, destination) &&
      !workers::CopyReplacing(target, destination)) {
    if (!failure_reported_) {
      failure_reported_ = true;
      WriteAppMessage(window_, kMsgSyncCopyFailed, CProfileSettings::GetNetworkFolder());
    }
    return;
  }
  failure_reported_ = false;
  fs::remove(shortcut, error);
}

}  // namespace kelo::app
