// The scan's side of a cache: decides which files are new or changed, has
// them read by its readers (CScanReaders) and stores their rows itself, in
// transactions committed at most every kCommitInterval, telling the
// listener after each commit. Every member is called on the scan's thread.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "views/file_list/core/cache.h"
#include "views/file_list/core/known_files.h"
#include "views/file_list/core/scan_readers.h"
#include "views/file_list/core/scanner.h"

namespace kelo::views::file_list {

// Told on the scan's thread that committed rows are there to read. The
// writer holds it weakly: a listener that is gone is not called.
class CacheListener {
 public:
  virtual ~CacheListener() = default;
  virtual void OnCacheChanged() = 0;
};

class CCacheWriter : public CCache {
 public:
  static constexpr std::chrono::milliseconds kCommitInterval{2000};

  void SetListener(std::weak_ptr<CacheListener> listener) { listener_ = std::move(listener); }
  void SetMode(FileType mode) { mode_ = mode; }
  // Reads on `count` threads (1 unless set). `stop` (may be null) must
  // outlive the writer's Close: once set, files not yet read are dropped
  // and the readers end after the file at hand.
  void SetReaders(int count, const std::atomic<bool>* stop) {
    reader_count_ = count;
    stop_ = stop;
  }

  // Opens and begins a transaction.
  bool Open() override;
  // Stores what is being read (see FinishReads), commits, closes and
  // tells the listener.
  bool Close() override;
  // A file met by the walk; files of another type are passed over. A new
  // or changed file is queued for reading, and what the readers have read
  // meanwhile is stored; waits only while the queue is full. The
  // walk that already knows the file's last write time (seconds since
  // 1970) hands it over, else the writer asks the file system.
  bool OnFile(const std::string& path, std::optional<std::int64_t> written = std::nullopt);
  // Whether the walk should learn a file's last write time for OnFile. It
  // reads only the mode, so the walk's threads may ask while the writer works.
  bool WantsFile(const std::string& path) const;
  // Waits for every queued file and stores it; after a stop only for the
  // files at hand. Then the readers end.
  void FinishReads();
  // After a whole walk without errors: rows of files that are gone go too.
  int RemoveMissing();

 private:
  bool Begin();
  void Commit();
  void CommitWhenDue();
  void Notify(bool force);
  void Take(const std::string& path, std::int64_t written);
  void Queue(const std::string& path, std::int64_t written);
  // Stores what came back, waiting up to `bound` for the first.
  void StoreReads(std::chrono::milliseconds bound);
  void Store(const CScanReaders::Read& read);
  bool Stopped() const { return stop_ != nullptr && stop_->load(std::memory_order_relaxed); }

  std::weak_ptr<CacheListener> listener_;
  FileType mode_ = FileType::kNone;
  int reader_count_ = 1;
  const std::atomic<bool>* stop_ = nullptr;
  // Made with the first file to read, ended by FinishReads.
  std::unique_ptr<CScanReaders> readers_;
  std::chrono::steady_clock::time_point last_commit_{};
  bool dirty_ = false;
  // Every file in the cache when its write lock was taken, so that an
  // unchanged file costs no statement and a file gone is known without
  // reading the table again.
  CKnownFiles known_;
};

}  // namespace kelo::views::file_list
