// CThreadCache: copies record files that were written to a local cache up
// to their real place on a network or removable drive. The record road
// asks GetCachedPath for the file to create; when caching is on and the
// record's place is not on a fixed local drive, it gets a local copy and
// an entry (an ini file in the cache folder, named after the MD5 of the
// copy's path, section "Copy", keys "Source" and "Target"). The thread
// goes through the entries every round: a copy that is closed and newer
// than its target is copied up; once the target is up to date and on the
// medium (its bytes and its name) the entry and the copy go, and so does
// the birth file by which the record road took the target's name. A copy that is still under its birth name is
// being made and is left for a later round; an entry whose copy is gone
// goes (and gives the target's name back).
//
// Thread safety: the entries are read and written under the file-system
// handler's record cache lock, by the record road, this thread and the
// folder cleaning; the copy itself runs under it too, so that no entry is
// half-handled.
#pragma once

#include <filesystem>

#include "platform/atl/cstring.h"
#include "platform/corelib/system/thread_base.h"

namespace kelo::app {

class CThreadCache : public kelo::corelib::CThreadBase {
 public:
  // Decides whether a path lies on a fixed local drive.
  using DriveProbe = bool (*)(const CString& path);

  CThreadCache() = default;
  ~CThreadCache() override;

  // Profile "Cache"/"Enabled".
  static bool IsEnabled();
  // Whether a target is written to a local copy first.
  static bool IsCached(const CString& target);
  // The file the record road creates for a target: the target itself, or
  // its local copy with its entry written.
  static CString GetCachedPath(const CString& target);
  // The real place of a local copy, or empty.
  static CString GetCacheTarget(const CString& path);
  // The local copy of a target: the temporary folder's "Kelo", a folder
  // named after the MD5 of the target's folder, the target's name.
  static CString GetLocalCopyPath(const CString& target);
  // The folder of the local copies (the temporary folder's "Kelo"), whose
  // folders each hold the copies of one target folder; empty when there is
  // no temporary folder.
  static std::filesystem::path GetLocalTree();

  // True for a path on a local disk that is neither a network share nor a
  // removable medium. Replaceable for tests; null puts the probe back.
  static bool IsOnFixedDrive(const CString& path);
  static void SetDriveProbe(DriveProbe probe);

  // One round through the entries; the thread runs it every interval.
  void ProcessEntries();
  void SetRoundInterval(DWORD milliseconds) { round_ms_ = milliseconds; }

 protected:
  bool InitThread() override;
  void Run() override;

 private:
  static std::filesystem::path CacheFolder();
  static std::filesystem::path EntryOf(const CString& local_copy);
  void ProcessEntry(const std::filesystem::path& entry);
  static void ReleaseTargetName(const std::filesystem::path& target);
  static void RemoveEmptyFolders(const std::filesystem::path& folder);

  DWORD round_ms_ = 10000;
};

}  // namespace kelo::app
