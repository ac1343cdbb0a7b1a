// CRestoreDataApp: what the restore job needs of the application, answered
// by the application core: the live files where the file-system handler
// puts them, the device counter of the settings, the engines' files closed
// and opened again around the replacement, the backup right and the audit
// entry of each restore. The job calls it on its worker; what touches the
// engines, the session or the windows is handed to the thread that serves
// calls (the GUI thread) and waited for.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "frame/app/command_bus.h"
#include "frame/app/engine_services.h"
#include "frame/app/settings_file.h"
#include "frame/app/user_rights.h"
#include "frame/backup/jobs/restore_data.h"

namespace kelo::dialogs {

// The audit text of a restore.
std::string RestoreAuditText(const std::string& backup_folder, bool restored);

class CRestoreDataApp : public kelo::backup::IRestoreData {
 public:
  // All outlive the adapter; bus may be null (no windows to close).
  // is_recording tells whether a record window still records; it is asked
  // on the thread that serves calls. None: the program has no record
  // windows.
  CRestoreDataApp(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights,
                  kelo::app::ISettingsFile& settings, kelo::app::ICommandBus* bus,
                  std::function<bool()> is_recording = {});

  std::filesystem::path RecordsFolder() override;
  std::filesystem::path DatabaseFile() override;
  std::filesystem::path UserFile() override;
  std::filesystem::path AuditFile() override;
  std::filesystem::path WorkFolder() override;
  // A question that cannot be put answers yes: a restore under a running
  // recording would close its files.
  bool IsRecording() override;
  void CloseDatabases() override;
  void ReopenDatabases() override;
  bool ReadDeviceCounter(const std::filesystem::path& settings_file, long* counter) override;
  long LiveDeviceCounter() override;
  bool SetLiveDeviceCounter(long counter) override;
  bool MayRestore() override;
  bool AuditRestore(const std::string& backup_folder, bool restored) override;

 private:
  const kelo::app::CEngineServices& engines_;
  kelo::app::IUserRights& rights_;
  kelo::app::ISettingsFile& settings_;
  kelo::app::ICommandBus* bus_;
  std::function<bool()> is_recording_;
};

}  // namespace kelo::dialogs
