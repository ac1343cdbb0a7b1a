// The backup of the database set: "KeloBak-YYYY-MM-DD_HHMMSS.dbk" in the
// backup folder, a ZIP archive of the five files in a fixed order
// (MastData.db, PatData.db, ProcData.db, Sysdata.db, OrlanSys.db; the
// fourth entry's name keeps the letter case readers expect). Each file is
// first copied through SQLite's backup interface with the key, so that the
// archive holds a consistent state of a file that others write meanwhile,
// and only a set whose every copy succeeded becomes an archive: a failed
// copy or a missing data or backup folder leaves none. A file of the set
// that does not exist (yet) is an empty entry. The copies
// are made in a folder of the run's own below the backup folder, which
// goes with the run.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "kits/companion/data/data_log.h"

namespace kelo::controller::data {

struct BackupRequest {
  std::filesystem::path data_folder;    // where the set's files are
  std::filesystem::path backup_folder;  // BACKUP_DIR
  std::string key;
  std::tm local_time{};                 // the stamp of the archive's name
};

struct BackupResult {
  int result = 1;  // 0 for an archive written, 1 otherwise
  std::filesystem::path archive;
};

// "KeloBak-" + "%Y-%m-%d_%H%M%S" + ".dbk".
std::string BackupFileName(const std::tm& local_time);

BackupResult RunBackup(const BackupRequest& request, const DataLog& log);

}  // namespace kelo::controller::data
