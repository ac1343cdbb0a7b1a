// A folder's cache database: the file, its version rule and its tables.
//
// CCache opens the file named by SetDatabaseFile, or the per-user fallback
// file when the folder cannot hold it, when the name there is not a file
// the scan may write into (ClaimFolderCache) or it cannot be opened there. A cache
// of another version (or a new one) loses its rows and its column catalogue
// and is built again by the next scan. One CCache belongs to one thread.
#pragma once

#include <memory>
#include <string>

#include "views/file_list/core/sqlite_database.h"
#include "views/file_list/core/table_columns.h"
#include "views/file_list/core/table_list.h"

namespace kelo::views::file_list {

inline constexpr int kCacheVersion = 5;

class CCache {
 public:
  CCache() = default;
  virtual ~CCache() { Close(); }
  CCache(const CCache&) = delete;
  CCache& operator=(const CCache&) = delete;

  // The full path of the wanted file (folder and cache name).
  void SetDatabaseFile(const std::string& path) { wanted_path_ = path; }
  // Creates the file's folder when it is missing (failures ignored), then Open.
  bool CreateFolder();
  virtual bool Open();
  virtual bool Close();

  bool IsOpen() const { return db_.IsOpen(); }
  // The file actually open (the fallback one when that was taken).
  const std::string& path() const { return db_.path(); }
  const Database& database() const { return db_; }
  CTableList* GetList() const { return list_.get(); }
  CTableColumns* GetColumns() const { return columns_.get(); }

  int GetVersion() const;

 protected:
  bool OpenFile();
  bool OpenInFolder();

  Database db_;
  std::string wanted_path_;
  std::unique_ptr<CTableList> list_;
  std::unique_ptr<CTableColumns> columns_;
};

}  // namespace kelo::views::file_list
