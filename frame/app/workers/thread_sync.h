// CThreadSync: mirrors saved files into the copy folder (profile
// "Network"/"Folder", while "Network"/"Copy" is set). Whoever saves a file
// leaves a shortcut to it (a symbolic link named after the MD5 of its
// path) in the sync folder; each round the thread copies every target that
// lies inside the records folder to the same place below the copy folder,
// when the copy there is missing or older, and removes the shortcut once
// the copy is up to date. A failed copy keeps its shortcut for the next
// round and is reported once per run of failures (message 7113).
//
// Thread safety: the shortcuts are files, made by any thread and taken by
// this one; failure_reported_ is this thread's alone.
#pragma once

#include <filesystem>

#include "platform/atl/cstring.h"
#include "platform/corelib/system/thread_base.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/window_side.h"

namespace kelo::store {
class CKeloStoreDevice;
}

namespace kelo::app {

class CThreadSync : public kelo::corelib::CThreadBase {
 public:
  // The window's message view is told how the copies go; it must outlive
  // the worker.
  explicit CThreadSync(const CWindowSide& window) : window_(window) {}
  ~CThreadSync() override;

  static bool IsEnabled();
  // Leaves a shortcut to the file in the sync folder.
  static bool Add(const CString& path);
  static bool AddRecord(const kelo::corelib::CKeloStorage& record);
  // The device's current file of kind 0 (record) or 1 (PDF), when it
  // exists, under the name device id + the file's title + "Vsf" or "Pdf".
  static bool AddDeviceFile(int kind, kelo::store::CKeloStoreDevice* device);

  // One round through the shortcuts.
  void ProcessShortcuts();
  void SetRoundInterval(DWORD milliseconds) { round_ms_ = milliseconds; }

 protected:
  void Run() override;

 private:
  const CWindowSide& window_;
  static bool AddShortcut(const CString& name, const CString& path);
  void ProcessShortcut(const std::filesystem::path& shortcut, const std::filesystem::path& records,
                       const std::filesystem::path& copy_folder);

  bool failure_reported_ = false;
  DWORD round_ms_ = 10000;
};

}  // namespace kelo::app
