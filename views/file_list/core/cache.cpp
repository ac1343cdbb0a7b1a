/*
 * Opens a cache database and makes its tables fit the current version. Open gets a file through
 * OpenFile, which tries the folder first and then the fallback, settles the version row and only
 * then creates the two tables. The wanted path must be set beforehand.
 */
#include "views/file_list/core/cache.h"

#include <filesystem>
#include <optional>

#include "views/file_list/core/cache_location.h"

namespace kelo::views::file_list {

bool CCache::CreateFolder() {
  std::error_code ignored;
  const std::filesystem::path folder = std::filesystem::path(wanted_path_).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
  return Open();
}

bool CCache::OpenInFolder() {
  if (!CanHoldCache(wanted_path_)) return false;
  const std::optional<FileIdentity> claimed = ClaimFolderCache(wanted_path_);
  if (!claimed || !db_.Open(wanted_path_, true)) return false;
  // The name may have been given to another file between the two opens.
  if (IdentityOf(wanted_path_) == claimed) return true;
  // db_ has to be closed here because OpenFile uses the same object for the fallback.
  db_.Close();
  return false;
}

bool CCache::OpenFile() {
  // An open database is refused, so Close must come before another Open.
  if (db_.IsOpen() || wanted_path_.empty()) return false;
  if (OpenInFolder()) return true;
  const auto fallback = FallbackCachePath(wanted_path_);
  return fallback && db_.Open(*fallback, true);
}

// A failed query and a missing row both give 0, which differs from kCacheVersion and so leads to a
// rebuild.
int CCache::GetVersion() const {
  auto query = db_.Prepare("SELECT Version FROM Version");
  if (!query || query->Step() != Statement::StepResult::kRow) return 0;
  return static_cast<int>(query->ColumnInt64(0));
}

bool CCache::Open() {
  if (!OpenFile()) return false;
  bool same = false;
  if (db_.Execute("CREATE TABLE IF NOT EXISTS Version( Version INTEGER )")) {
    // kDone on the first step means no row. A 0 goes in because the UPDATE below needs a row to
    // change: a new file goes from 0 to 5 and has its tables dropped and created.
    if (auto select = db_.Prepare("SELECT Version FROM Version"); select && select->Step() == Statement::StepResult::kDone) {
      if (auto insert = db_.Prepare("INSERT INTO Version( Version ) VALUES( ? )")) {
        insert->BindInt64(1, 0);
        insert->Step();
      }
    }
    same = GetVersion() == kCacheVersion;
    if (!same) {
      if (auto update = db_.Prepare("UPDATE Version SET Version=?")) {
        update->BindInt64(1, kCacheVersion);
        update->Step();
      }
    }
  }
  list_ = std::make_unique<CTableList>(db_);
  if (!same) list_->Drop();
  if (!list_->Create()) return false;
  columns_ = std::make_unique<CTableColumns>(db_);
  if (!same) columns_->Drop();
  return columns_->Create();
}

bool CCache::Close() {
  // Both table objects were built on db_, so they go before it closes.
  list_.reset();
  columns_.reset();
  const bool was_open = db_.IsOpen();
  db_.Close();
  return was_open;
}

}  // namespace kelo::views::file_list
