// Watching objects find the files of the watched place and hand each to
// the file handler: on every change of a watched folder (and at the latest
// every 30 s), on the arrival of a drive, or by polling.
#pragma once

#include <memory>
#include <string>

#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"
#include "transports/file/drive_watcher.h"
#include "transports/file/file_handler.h"
#include "transports/file/file_parameters.h"
#include "transports/file/folder_watcher.h"

namespace kelo::commfile {

// Where a watching object reports whether its place is watched.
class CLinkStateSink {
 public:
  virtual ~CLinkStateSink() = default;
  // 2 place not watched, 3 watched.
  virtual void SetLinkState(DWORD state) = 0;
};

class CFileNotification : public kelo::corelib::CManagedObject {
 public:
  static constexpr DWORD kRetryDelay = 10000;
  static constexpr DWORD kRescanInterval = 30000;
  static constexpr DWORD kMaxDepth = 64;

  // False without a stop event or a link sink.
  bool Init(CLinkStateSink* link, HANDLE stopEvent, const FileParameterValues& values, CFileHandler* handler);
  // Runs until the stop event is set.
  virtual void Run() = 0;
  virtual int GetExtraHandleCount() { return 0; }

  // True when a file was handled (see the scan order of the subclasses).
  bool Scan(const std::string& folder, DWORD depth);

  // The delays are settings for the tests; the transport keeps the defaults.
  void SetDelays(DWORD retry, DWORD rescan) {
    retry_delay_ = retry;
    rescan_interval_ = rescan;
  }

 protected:
  bool IsStopped() const;
  bool HandleFile(const std::string& path);
  bool ScanFiles(const std::string& folder);
  bool ScanFolders(const std::string& folder, DWORD depth);

  CLinkStateSink* link_ = nullptr;
  HANDLE stop_event_ = nullptr;
  FileParameterValues values_;
  std::string watch_path_;
  std::string scan_root_;
  std::string satellite_old_;
  std::string satellite_new_;
  kelo::corelib::CManagedObjectPtr<CFileHandler> handler_;
  DWORD retry_delay_ = kRetryDelay;
  DWORD rescan_interval_ = kRescanInterval;
};

class CFileNotificationDirectory : public CFileNotification {
 public:
  void Run() override;
  int GetExtraHandleCount() override { return 1; }
};

class CFileNotificationDrive : public CFileNotification {
 public:
  void Run() override;
  int GetExtraHandleCount() override { return 1; }
};

class CFileNotificationNone : public CFileNotification {
 public:
  void Run() override;
};

// The watching object for the strategy and type.
kelo::corelib::CManagedObjectPtr<CFileNotification> CreateFileNotification(const FileParameterValues& values);

}  // namespace kelo::commfile
