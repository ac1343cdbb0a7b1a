// CThreadImport: watches the import folder for exported releases (".xml"
// files) while the link import is on (profile "PramixLnk"/
// "EnabledImport"). Each file found is queued once and ID_CMD_IMPORT_RECORD
// is posted to the main window, which opens the first queued file, deletes
// it and removes it from the queue; a file still there in a later round is
// not queued again while it is queued.
//
// Thread safety: lock_ guards the queue, shared by this thread and the GUI
// thread.
#pragma once

#include <set>
#include <string>

#include "platform/atl/cstring.h"
#include "platform/base/mutex.h"
#include "corelib/system/thread_base.h"

namespace kelo::app {

inline constexpr UINT ID_CMD_IMPORT_RECORD = 32863;
// The class of the storage an exported release file holds.
inline constexpr const char* kClassExportedRelease = "{08789267-1958-4172-B800-43A637EDE493}";

class CThreadImport : public CThreadBase {
 public:
  CThreadImport() = default;
  ~CThreadImport() override;

  // The first queued path (in byte order) or empty.
  CString PeekFirst() const;
  void Remove(const CString& path);

  // One look into the import folder; the thread makes one every interval.
  void ScanFolder();
  void SetRoundInterval(DWORD milliseconds) { round_ms_ = milliseconds; }

 protected:
  void Run() override;

 private:
  mutable kelo::Mutex lock_;
  std::set<std::string> queued_ KELO_GUARDED_BY(lock_);
  DWORD round_ms_ = 10000;
};

}  // namespace kelo::app
