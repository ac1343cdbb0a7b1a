// CFileSystemHandler: the one place that decides where every file and
// folder of the main program lives. Every other part asks it by a kind
// number and never builds such a path itself.
//
// With nothing configured every path lies below the base folder: the user's
// data folder ($XDG_DATA_HOME, else ~/.local/share), or for an installation
// for all users the common data folder, followed by <company>/<product>.
// The profile values of section "FileSystem" (machine-wide first, the user's
// value winning) replace the path of a kind as a whole. No operation creates
// a folder; callers create what they need. Paths are ANSI texts; a data
// folder or a configured path whose name the ANSI code page cannot hold
// gives no path at all, so that nothing is made under another folder.
//
// Thread safety: the handler is asked from the GUI thread and from the
// threads that fire device events. Company and product are set once at
// start-up; the log stamp is written once under the handler's lock.
#pragma once

#include <string>

#include "platform/base/mutex.h"
#include "platform/base/pass_key.h"
#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/system/managed_object.h"

namespace kelo::store {
class CKeloStore;
}

namespace kelo::app {

class CFileSystemHandler : public kelo::corelib::CManagedObject {
 public:
  enum Kind_t : int {
    kindBase = 0,
    kindCompanyProduct = 1,
    kindRecords = 2,
    kindTraces = 3,
    kindBackups = 4,
    kindSync = 5,
    kindCache = 6,
    kindImport = 7,
    kindTransfer = 8,
    kindLinkFolder = 9,
    kindLinkFile = 10,
    kindDatabase = 11,
    kindUsers = 12,
    kindProtocol = 13,
    kindScripts = 14,
    kindSettings = 15,
    kindDataStock = 16,
    kindRecordFile = 17,
    kindPdf = 18,
    kindCsv = 19,
    kindXml = 20,
    kindTxt = 21,
    kindSetup = 22,
    kindTransferCsl = 23,
    kindTransferPsl = 24,
    kindTransferConfig = 25,
    kindTransferPs = 26,
    kindTransferZsl = 27,
    kindTransferRsl = 28,
    kindLog = 29,
    kindMarkers = 30,
  };
  static constexpr int kKindCount = 31;

  // The process-wide instance, made on first use.
  static CFileSystemHandler* GetInstance();
  explicit CFileSystemHandler(kelo::PassKey<CFileSystemHandler>) {}

  void SetProductName(LPCSTR name);
  void SetCompanyName(LPCSTR name);
  CString GetProductName() const;
  CString GetCompanyName() const;

  // The columns of the table of kinds; empty for a kind without one and for
  // kinds outside 0 to 30.
  CString GetSubFolderName(int kind) const;
  CString GetExtension(int kind) const;
  // The profile's value for the kind as an ANSI text; empty when none is
  // set or when the ANSI code page cannot hold the name it gives.
  CString GetConfiguredPath(int kind) const;
  // The profile's value for the kind as the file system names it (read
  // through the wide registry calls); empty when none is set.
  std::string GetConfiguredNativePath(int kind) const;
  CString GetBaseName(int kind) const;

  // The special-folder number under which the base folder lies.
  int GetPreferredSpecialFolder() const;
  // That folder, as the file system names it, when the ANSI code page
  // cannot hold its name; the base folder then has no path (empty), and
  // neither has any kind the profile does not configure. Empty otherwise.
  std::string GetUnheldSpecialFolder() const;
  // The first kind whose configured path the ANSI code page cannot hold,
  // or -1; such a kind has no path (empty), and is never taken from the
  // base folder instead.
  int GetUnheldConfiguredKind() const;
  // The name of the profile value that configures a kind ("RecordsFolder"),
  // with its section when that is not "FileSystem"; empty for none.
  std::string GetProfileValueName(int kind) const;

  CString GetFolder(int kind) const;
  // The folder of a kind for one device; the dated flag adds today's date.
  CString GetDeviceFolder(const kelo::corelib::CKeloStorage& device, int kind, bool dated) const;
  CString GetFileName(int kind) const;
  // The file behind a storage: its own path, or the path of its root; a
  // cached record file answers with the cache's copy.
  CString GetRecordFileName(const kelo::corelib::CKeloStorage& storage, bool own_path, int reserved) const;
  CString GetStoreFileName(const kelo::store::CKeloStore* store, bool own_path, int reserved) const;

  // Guards the entries of the record cache (read here, written by the
  // record cache).
  kelo::Mutex& RecordCacheLock() const KELO_RETURN_CAPABILITY(cache_lock_) { return cache_lock_; }

 private:
  CString GetLogStamp() const;
  CString LookUpCacheTarget(const CString& path) const;

  mutable kelo::Mutex lock_;
  CString product_ KELO_GUARDED_BY(lock_) = "Kelo";
  CString company_ KELO_GUARDED_BY(lock_) = "Quorvane";
  mutable CString log_stamp_ KELO_GUARDED_BY(lock_);
  mutable kelo::Mutex cache_lock_;
};

// The extension that a file-dialog filter text names: its second "|"
// field, trimmed, from its last dot on; empty without one.
CString FileDialogFilterExtension(UINT filter_id);

}  // namespace kelo::app
