#include "frame/app/workers/thread_import.h"

#include "platform/corelib/system/file_helpers.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"
#include "frame/app/profile_settings.h"
#include "frame/app/workers/file_copy.h"

namespace kelo::app {

using kelo::corelib::WaitForHandlePumping;

CThreadImport::~CThreadImport() { Stop(); }

CString CThreadImport::PeekFirst() const {
  kelo::MutexLock hold(lock_);
  return queued_.empty() ? CString() : CString(queued_.begin()->c_str());
}

void CThreadImport::Remove(const CString& path) {
  kelo::MutexLock hold(lock_);
  queued_.erase(std::string(path.GetString()));
}

void CThreadImport::SetAside(const CString& path) {
  kelo::MutexLock hold(lock_);
  queued_.erase(std::string(path.GetString()));
  set_aside_.insert(std::string(path.GetString()));
}

void CThreadImport::OfferSetAside() {
  std::size_t offered = 0;
  {
    kelo::MutexLock hold(lock_);
    offered = set_aside_.size();
    queued_.merge(set_aside_);
    set_aside_.clear();
  }
  for (; offered > 0; --offered) PostImportCommand();
}

void CThreadImport::PostImportCommand() const {
  if (ICommandBus* bus = window_.GetCommandBus()) bus->PostCommand(ID_CMD_IMPORT_RECORD);
}

void CThreadImport::ScanFolder() {
  const CString folder = CFileSystemHandler::GetInstance()->GetFolder(CFileSystemHandler::kindImport);
  if (folder.IsEmpty()) return;
  std::set<std::string> listed;
  for (const std::filesystem::path& file : workers::ListFiles(kelo::corelib::NativePath(folder), ".xml")) {
    if (IsStopSignaled()) return;
    const std::string path(kelo::corelib::AnsiPath(file.string()).GetString());
    listed.insert(path);
    bool added = false;
    {
      kelo::MutexLock hold(lock_);
      added = set_aside_.count(path) == 0 && queued_.insert(path).second;
    }
    if (added) PostImportCommand();
  }
  kelo::MutexLock hold(lock_);
  std::erase_if(set_aside_, [&listed](const std::string& path) { return listed.count(path) == 0; });
}

void CThreadImport::Run() {
  if (!CProfileSettings::GetLinkEnabledImport()) return;
  for (;;) {
    ScanFolder();
    if (WaitForHandlePumping(GetEvent(0), round_ms_)) return;
  }
}

}  // namespace kelo::app
