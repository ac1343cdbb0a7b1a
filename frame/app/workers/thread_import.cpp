#include "frame/app/workers/thread_import.h"

#include "corelib/system/file_helpers.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"
#include "frame/app/profile_settings.h"
#include "frame/app/workers/file_copy.h"

namespace kelo::app {

CThreadImport::~CThreadImport() { Stop(); }

CString CThreadImport::PeekFirst() const {
  kelo::MutexLock hold(lock_);
  return queued_.empty() ? CString() : CString(queued_.begin()->c_str());
}

void CThreadImport::Remove(const CString& path) {
  kelo::MutexLock hold(lock_);
  queued_.erase(std::string(path.GetString()));
}

void CThreadImport::ScanFolder() {
  const CString folder = CFileSystemHandler::GetInstance()->GetFolder(CFileSystemHandler::kindImport);
  if (folder.IsEmpty()) return;
  for (const std::filesystem::path& file : workers::ListFiles(kelo::corelib::NativePath(folder), ".xml")) {
    if (IsStopSignaled()) return;
    const CString path = kelo::corelib::AnsiPath(file.string());
    bool added = false;
    {
      kelo::MutexLock hold(lock_);
      added = queued_.insert(std::string(path.GetString())).second;
    }
    CKeloApp* app = CKeloApp::GetApp();
    ICommandBus* bus = app ? app->GetCommandBus() : nullptr;
    if (added && bus) bus->PostCommand(ID_CMD_IMPORT_RECORD);
  }
}

void CThreadImport::Run() {
  if (!CProfileSettings::GetLinkEnabledImport()) return;
  for (;;) {
    ScanFolder();
    if (WaitForHandlePumping(GetEvent(0), round_ms_)) return;
  }
}

}  // namespace kelo::app
