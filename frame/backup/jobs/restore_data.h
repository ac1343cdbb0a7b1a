// IRestoreData: what the restore job needs of the application it runs in,
// so that the job stays headless: the live files a backup replaces or
// joins, the documents and databases it closes meanwhile, and the right
// and the audit entry a restore takes.
#pragma once

#include <filesystem>
#include <string>

namespace kelo::backup {

class IRestoreData {
 public:
  virtual ~IRestoreData() = default;
  // Missing records and printouts are copied below it, at their path from
  // their device's folder ("{...}") on.
  virtual std::filesystem::path RecordsFolder() = 0;
  virtual std::filesystem::path DatabaseFile() = 0;
  virtual std::filesystem::path UserFile() = 0;
  virtual std::filesystem::path AuditFile() = 0;
  // Where the merged audit trail is made before it replaces the live one.
  virtual std::filesystem::path WorkFolder() = 0;
  // A record being recorded must not lose its files.
  virtual bool IsRecording() = 0;
  // Every document and database closed while the live files change, and
  // opened again afterwards.
  virtual void CloseDatabases() = 0;
  virtual void ReopenDatabases() = 0;
  // The device counter of a backup's settings file; false when it cannot
  // be read.
  virtual bool ReadDeviceCounter(const std::filesystem::path& settings_file, long* counter) = 0;
  virtual long LiveDeviceCounter() = 0;
  virtual bool SetLiveDeviceCounter(long counter) = 0;
  // Whether the logged-in user may restore a backup.
  virtual bool MayRestore() = 0;
  // One entry per restore that ran, whether it succeeded or not.
  virtual bool AuditRestore(const std::string& backup_folder, bool restored) = 0;
};

}  // namespace kelo::backup
