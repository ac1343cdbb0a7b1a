// CThreadImport: watches the import folder for exported releases (".xml"
// files) while the link import is on (profile "PramixLnk"/
// "EnabledImport"). Each file found is queued once and ID_CMD_IMPORT_RECORD
// is posted to the main window, which opens the first queued file, deletes
// it and removes it from the queue; a file still there in a later round is
// not queued again while it is queued. A release nobody could sign (the
// log-in was cancelled, or the user lacked the right) is set aside: later
// rounds leave it alone until a user with the right logs in, who is offered
// it again; a set-aside file that left the folder is forgotten.
//
// Thread safety: lock_ guards the queue and the set-aside files, shared by
// this thread and the GUI thread.
#pragma once

#include <set>
#include <string>

#include "platform/atl/cstring.h"
#include "platform/base/mutex.h"
#include "platform/corelib/system/thread_base.h"
#include "frame/app/window_side.h"

namespace kelo::app {

inline constexpr UINT ID_CMD_IMPORT_RECORD = 32863;
// The class of the storage an exported release file holds.
inline constexpr const char* kClassExportedRelease = "{08789267-1958-4172-B800-43A637EDE493}";

class CThreadImport : public kelo::corelib::CThreadBase {
 public:
  // The window is told of each record to import; it must outlive the
  // worker.
  explicit CThreadImport(const CWindowSide& window) : window_(window) {}
  ~CThreadImport() override;

  // The first queued path (in byte order) or empty.
  CString PeekFirst() const;
  void Remove(const CString& path);
  // Takes the path out of the queue and out of later rounds.
  void SetAside(const CString& path);
  // Queues every set-aside file again, each with its command posted.
  void OfferSetAside();

  // One look into the import folder; the thread makes one every interval.
  void ScanFolder();
  void SetRoundInterval(DWORD milliseconds) { round_ms_ = milliseconds; }

 protected:
  void Run() override;

 private:
  const CWindowSide& window_;
  void PostImportCommand() const;

  mutable kelo::Mutex lock_;
  std::set<std::string> queued_ KELO_GUARDED_BY(lock_);
  std::set<std::string> set_aside_ KELO_GUARDED_BY(lock_);
  DWORD round_ms_ = 10000;
};

}  // namespace kelo::app
