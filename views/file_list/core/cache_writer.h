// The scan's side of a cache: reads new and changed files with the scanner
// of their type and stores their rows, in transactions committed at most
// every kCommitInterval, telling the listener after each commit.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "views/file_list/core/cache.h"
#include "views/file_list/core/scanner.h"

namespace kelo::views::file_list {

// Told on the scan's thread that committed rows are there to read. The
// writer holds it weakly: a listener that is gone is not called.
class CacheListener {
 public:
  virtual ~CacheListener() = default;
  virtual void OnCacheChanged() = 0;
};

enum class FileType { kNone = -1, kRecordFiles = 0, kPdfDocuments = 1 };

class CCacheWriter : public CCache {
 public:
  static constexpr std::chrono::milliseconds kCommitInterval{2000};

  void SetListener(std::weak_ptr<CacheListener> listener) { listener_ = std::move(listener); }
  void SetMode(FileType mode) {
    mode_ = mode;
    scanner_.reset();
  }

  // Opens and begins a transaction.
  bool Open() override;
  // Commits, closes and tells the listener.
  bool Close() override;
  // A file met by the walk; files of another type are passed over. The
  // walk that already knows the file's last write time (seconds since
  // 1970) hands it over, else the writer asks the file system.
  bool OnFile(const std::string& path, std::optional<std::int64_t> written = std::nullopt);
  // Whether the walk should learn a file's last write time for OnFile. It
  // reads only the mode, so the walk's threads may ask while the writer works.
  bool WantsFile(const std::string& path) const;
  // After a whole walk without errors: rows of files that are gone go too.
  int RemoveMissing();

 private:
  void Commit();
  void Notify(bool force);
  void Take(const std::string& path, std::int64_t written);

  std::weak_ptr<CacheListener> listener_;
  FileType mode_ = FileType::kNone;
  // Reads every file of the mode, made with the first one; each Scan
  // starts afresh.
  std::unique_ptr<CScanner> scanner_;
  std::chrono::steady_clock::time_point last_commit_{};
  bool dirty_ = false;
  std::unordered_set<std::int64_t> seen_;
  // Row id and last write time of every file in the cache when it was
  // opened, so that an unchanged file costs no statement.
  std::unordered_map<std::string, std::pair<std::int64_t, std::int64_t>> known_;
};

}  // namespace kelo::views::file_list
