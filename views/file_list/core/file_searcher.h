// The folder scan: a thread that walks a folder and all its subfolders and
// hands every file to its own cache writer (the folders are listed by
// helper threads, CFolderWalk; new and changed files are read by reader
// threads, CScanReaders; the scan's thread alone writes the cache).
//
// Start never blocks: a scan that replaces another first waits, on its own
// thread, for that one to end. RequestStop only asks; the walk ends after
// the files at hand, so a file that hangs never holds up the caller. The
// thread keeps the searcher alive until it has ended.
#pragma once

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "views/file_list/core/cache_writer.h"

namespace kelo::views::file_list {

class CFileSearcher : public std::enable_shared_from_this<CFileSearcher> {
 public:
  CFileSearcher() { writer_.SetReaders(CScanReaders::DefaultCount(), &stop_requested_); }
  ~CFileSearcher();
  CFileSearcher(const CFileSearcher&) = delete;
  CFileSearcher& operator=(const CFileSearcher&) = delete;

  void SetListener(std::weak_ptr<CacheListener> listener) { writer_.SetListener(std::move(listener)); }
  void SetMode(FileType mode) { writer_.SetMode(mode); }
  // The number of reader threads (1 to CScanReaders::kMaxReaders); about
  // the number of cores unless set. Before Start.
  void SetReaders(int count) { writer_.SetReaders(count, &stop_requested_); }

  // Starts the walk of the folder into its cache; false when a walk was
  // started already or a text is empty. `previous` (may be null) is asked
  // to stop and waited for before this walk begins. A relative folder is
  // taken from the working folder at the call; the rows name the files by
  // the folder's path as the file system resolves it (AbsolutePath).
  bool Start(const std::string& folder, const std::string& cache_name, std::shared_ptr<CFileSearcher> previous);
  void RequestStop() { stop_requested_ = true; }
  bool IsRunning() const;
  // True when the walk ended within the bound.
  bool WaitFinished(std::chrono::milliseconds bound);

 private:
  void Run(std::shared_ptr<CFileSearcher> previous);

  // Read by the writer's readers, so it outlives the writer.
  std::atomic<bool> stop_requested_{false};
  CCacheWriter writer_;
  std::string root_;
  std::atomic<bool> started_{false};
  std::thread thread_;
  std::promise<void> done_;
  std::shared_future<void> finished_ = done_.get_future().share();
};

}  // namespace kelo::views::file_list
