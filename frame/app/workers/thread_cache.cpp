/*
 * Lets files meant for a network or removable drive be written locally first and carries them to
 * their targets in the background. GetCachedPath hands out the local path and records the pair in
 * an ini entry; the thread's rounds read the entries back, copy what is finished and delete entry
 * and local copy once the target is synced. The entries on disk are the whole queue, guarded by
 * RecordCacheLock, so what one round leaves undone the next takes up.
 */
#include "frame/app/workers/thread_cache.h"

#include <sys/vfs.h>

#include <atomic>
#include <system_error>

#include "platform/base/mutex.h"
#include "platform/corelib/system/file_helpers.h"
#include "platform/corelib/system/ini.h"
#include "platform/corelib/text/path_parts.h"
#include "platform/sys/durable_files.h"
#include "platform/sys/file_birth.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/profile_settings.h"
#include "frame/app/workers/file_copy.h"

namespace kelo::app {

using kelo::corelib::CPathParts;
using kelo::corelib::CFileHelpers;
using kelo::corelib::CIni;
using kelo::corelib::WaitForHandlePumping;

namespace fs = std::filesystem;

namespace {

constexpr const char* kSection = "Copy";
constexpr const char* kSource = "Source";
constexpr const char* kTarget = "Target";
constexpr const char* kLocalTree = "Kelo";

std::atomic<CThreadCache::DriveProbe> g_probe{nullptr};

// File systems that live on another machine.
bool IsNetworkFileSystem(long type) {
  // Unsigned, so that numbers with the top bit of 32 set, such as 0xFF534D42, also match where
  // long has 32 bits.
  switch (static_cast<unsigned long>(type)) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x564C:      // NCP
    case 0x65735546:  // FUSE (sshfs and the like)
    case 0x47504653:  // GPFS
    case 0x73757245:  // Coda
    case 0x01021997:  // 9P
      return true;
    default: return false;
  }
}

bool ProbeFixedDrive(const CString& path) {
  fs::path native = kelo::corelib::NativePath(path);
  if (!native.is_absolute()) return false;
  const std::string text = native.lexically_normal().string();
  for (const char* removable : {"/media/", "/run/media/"})
    if (text.rfind(removable, 0) == 0) return false;
  // The nearest folder that exists tells the file system.
  std::error_code error;
  while (!native.empty() && !fs::exists(native, error) && native != native.root_path()) native = native.parent_path();
  // For /mnt/a/b.dat with only /mnt present, the walk ends at /mnt and that folder is asked; the
  // root ends it at the latest.
  struct statfs info {};
  if (::statfs(native.c_str(), &info) != 0) return false;
  return !IsNetworkFileSystem(info.f_type);
}

std::string Native(const CString& path) { return kelo::corelib::NativePath(path); }

}  // namespace

CThreadCache::~CThreadCache() { Stop(); }

bool CThreadCache::IsEnabled() { return CProfileSettings::GetCacheEnabled(); }

bool CThreadCache::IsOnFixedDrive(const CString& path) {
  DriveProbe probe = g_probe.load();
  return probe ? probe(path) : ProbeFixedDrive(path);
}

void CThreadCache::SetDriveProbe(DriveProbe probe) { g_probe.store(probe); }

fs::path CThreadCache::CacheFolder() {
  return Native(CFileSystemHandler::GetInstance()->GetFolder(CFileSystemHandler::kindCache));
}

// The name follows from the local path alone, so GetCacheTarget finds an entry without a search,
// and asking twice for one target rewrites one entry.
fs::path CThreadCache::EntryOf(const CString& local_copy) {
  return CacheFolder() / (std::string(CFileHelpers::HashName(local_copy, false).GetString()) + ".ini");
}

// The folder part is hashed and the file name kept, so /mnt/a/x.dat and /mnt/b/x.dat go to two
// subfolders. Empty when there is no temporary folder.
CString CThreadCache::GetLocalCopyPath(const CString& target) {
  CString drive, folder, name, extension;
  CPathParts::Split(target, &drive, &folder, &name, &extension);
  CString path = CFileHelpers::GetTempFolder(kLocalTree);
  if (path.IsEmpty()) return CString();
  CFileHelpers::AppendPath(path, CFileHelpers::HashName(drive + folder, false), kelo::corelib::kPathSeparator);
  CFileHelpers::AppendPath(path, name + extension, kelo::corelib::kPathSeparator);
  return path;
}

fs::path CThreadCache::GetLocalTree() {
  const CString tree = CFileHelpers::GetTempFolder(kLocalTree);
  return tree.IsEmpty() ? fs::path() : fs::path(Native(tree));
}

bool CThreadCache::IsCached(const CString& target) {
  return !target.IsEmpty() && IsEnabled() && !IsOnFixedDrive(target);
}

CString CThreadCache::GetCachedPath(const CString& target) {
  if (!IsCached(target)) return target;
  const CString local = GetLocalCopyPath(target);
  const fs::path folder = CacheFolder();
  if (local.IsEmpty() || folder.empty()) return target;
  // Covers both writes, so the thread cannot read an entry that has its source but not yet its
  // target.
  kelo::MutexLock lock(CFileSystemHandler::GetInstance()->RecordCacheLock());
  std::error_code error;
  fs::create_directories(folder, error);
  fs::create_directories(fs::path(Native(local)).parent_path(), error);
  const fs::path entry = EntryOf(local);
  const CIni ini(entry.string().c_str());
  ini.WriteString(kSection, kSource, local);
  ini.WriteString(kSection, kTarget, target);
  // Without an entry nothing would carry the local copy over, so the caller is then given the
  // target itself.
  return fs::exists(entry, error) ? local : target;
}

CString CThreadCache::GetCacheTarget(const CString& path) {
  if (!IsEnabled()) return CString();
  const fs::path entry = EntryOf(path);
  kelo::MutexLock lock(CFileSystemHandler::GetInstance()->RecordCacheLock());
  std::error_code error;
  if (!fs::exists(entry, error)) return CString();
  return CIni(entry.string().c_str()).GetString(kSection, kTarget);
}

bool CThreadCache::InitThread() {
  kelo::MutexLock lock(CFileSystemHandler::GetInstance()->RecordCacheLock());
  const fs::path tree = GetLocalTree();
  if (!tree.empty()) RemoveEmptyFolders(tree);
  return true;
}

// Works depth first, so a folder that held only empty folders goes too, the given one included.
// Links are not followed, and a folder with a file in it stays.
void CThreadCache::RemoveEmptyFolders(const fs::path& folder) {
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    std::error_code kind_error;
    if (entry->is_directory(kind_error) && !entry->is_symlink(kind_error)) RemoveEmptyFolders(entry->path());
  }
  if (fs::is_empty(folder, error) && !error) fs::remove(folder, error);
}

void CThreadCache::Run() {
  for (;;) {
    ProcessEntries();
    if (WaitForHandlePumping(GetEvent(0), round_ms_)) return;
  }
}

// A stop is noticed between entries, not within a copy. The lock is taken per entry, which lets
// callers in between.
void CThreadCache::ProcessEntries() {
  for (const fs::path& entry : workers::ListFiles(CacheFolder(), ".ini")) {
    if (IsStopSignaled()) return;
    ProcessEntry(entry);
  }
}

void CThreadCache::ProcessEntry(const fs::path& entry) {
  kelo::MutexLock lock(CFileSystemHandler::GetInstance()->RecordCacheLock());
  const CIni ini(entry.string().c_str());
  const CString source_text = ini.GetString(kSection, kSource);
  const CString target_text = ini.GetString(kSection, kTarget);
  const fs::path source = Native(source_text);
  const fs::path target = Native(target_text);
  std::error_code error;
  if (source_text.IsEmpty() || !fs::exists(source, error)) {
    // A copy still under its birth name is being made.
    if (!source_text.IsEmpty() && fs::exists(kelo::sys::BirthName(source), error)) return;
    fs::remove(entry, error);
    ReleaseTargetName(target);
    return;
  }
  if (target_text.IsEmpty()) return;
  // The storage engine holds the copy open while the record is written.
  if (CFileHelpers::IsFileInUse(source_text)) return;
  // CopyReplacing gives the target the source's time, so a finished copy no longer counts as older
  // and a later round skips the copying.
  if (workers::IsNewer(source, target) && !workers::CopyReplacing(source, target)) return;
  // Still newer means the source was written again meanwhile: with a target stamped 10:05 and a
  // source now at 10:06, the entry stays for the next round.
  if (workers::IsNewer(source, target)) return;
  // The local copy is the record's only other copy: the target and its
  // name reach the medium before it goes.
  if (!kelo::sys::SyncFile(target) || !kelo::sys::SyncFolderOf(target)) return;
  // Reached only with the target up to date and synced; the returns just above keep entry and
  // copy, so the next round tries again.
  fs::remove(entry, error);
  fs::remove(source, error);
  ReleaseTargetName(target);
}

void CThreadCache::ReleaseTargetName(const fs::path& target) {
  // The record road took the target's name by its birth file; the copy is
  // there now, or will never be.
  if (!target.empty()) kelo::sys::ReleaseBirth(target);
}

}  // namespace kelo::app
