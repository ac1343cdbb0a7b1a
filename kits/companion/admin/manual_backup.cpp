/*
 * Checks the folders of a manual backup, fetches the database key and runs the controller's
 * backup, turning each outcome into a notice for the administrator. The first check that fails
 * ends the run, and only a successful notice carries an archive path.
 */
#include "kits/companion/admin/manual_backup.h"

#include <system_error>
#include <variant>

#include "kits/companion/data/backup.h"
#include "kits/companion/data/database_key.h"

namespace kelo::controller_admin {
namespace {

namespace fs = std::filesystem;

BackupNotice Refused(const char* text, const char* caption) { return {true, text, caption, {}}; }

bool IsFolder(const fs::path& path) {
  // The error-code form does not throw, so a missing or unreadable path simply counts as no
  // folder.
  std::error_code error;
  return fs::is_directory(path, error);
}

}  // namespace

std::optional<BackupNotice> RefusedBackupFolder(const std::string& folder_text) {
  if (folder_text.empty()) return Refused("Please choose a backup folder!", "Message");
  if (!IsFolder(folder_text)) return Refused("Backup folder does not exist!", "Error");
  return std::nullopt;
}

BackupNotice MakeManualBackup(const fs::path& data_path, const std::string& backup_folder, const std::tm& local_time,
                              const kelo::controller::data::DataLog& log) {
  // An empty data path has to stop here: joined with "data" it would become a relative path and be
  // looked up below the working directory.
  if (data_path.empty() || backup_folder.empty()) return Refused("Backup dir not found!", "Warning");
  if (!IsFolder(backup_folder)) return Refused("Backup folder does not exist!", "Error");
  if (!IsFolder(data_path / "data")) return Refused("Data dir does not exist!", "Error");
  const auto secrets = kelo::controller::data::ReadDatabaseSecrets(kelo::controller::data::DatabaseKeyPath());
  // The result holds either the secrets or a text saying why not; std::get below relies on the
  // text case having returned.
  if (const std::string* why = std::get_if<std::string>(&secrets))
    return {true, "Backup failed: " + *why, "Backup", {}};
  const kelo::controller::data::BackupRequest request{
      data_path / "data", backup_folder, std::get<kelo::controller::data::DatabaseSecrets>(secrets).key, local_time};
  const kelo::controller::data::BackupResult result = kelo::controller::data::RunBackup(request, log);
  if (result.result != 0) return Refused("Backup failed, see the controller's log.", "Backup");
  return {false, "Backup succesfully finished", "Backup", result.archive};
}

}  // namespace kelo::controller_admin
