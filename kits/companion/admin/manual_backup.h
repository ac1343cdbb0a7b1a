// The backup dialog's checks and its backup at once: the controller's own
// backup of the database set, so the archive is the one the controller
// writes on its schedule, with the texts the administrator is shown.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "kits/companion/data/data_log.h"

namespace kelo::controller_admin {

struct BackupNotice {
  bool failed = false;
  std::string text;
  std::string caption;
  std::filesystem::path archive;  // the archive made, when one was
};

// The folder text of Apply and OK: none when it may be stored.
std::optional<BackupNotice> RefusedBackupFolder(const std::string& folder_text);

// One backup of "data" below `data_path` into `backup_folder` under the
// database key of this machine's key file. An archive of the same second
// replaces the earlier one, as the controller's scheduled backup does.
BackupNotice MakeManualBackup(const std::filesystem::path& data_path, const std::string& backup_folder,
                              const std::tm& local_time, const kelo::controller::data::DataLog& log);

}  // namespace kelo::controller_admin
