// CFolderWalk: lists a folder and all its subfolders in several threads and
// hands the files to its caller, on the caller's thread, in the order in
// which a walk of one thread meets them (each folder's entries in listing
// order, a subfolder's files where the subfolder stands), so that a scan
// stores its rows in the same order however many threads list.
//
// Folders are opened relative to their parent's descriptor without
// following links, so a loop of links cannot hold the walk; links to files
// are handed over as files. Pipes, sockets and devices are never handed
// over: opening one could wait for ever. Folders deeper than kMaxDepth are
// not listed, so that a walk ends on any tree; the walk says so once, when
// it is finished, through its report. At most kMaxWaitingFolders
// listed-but-not-yet-read folders hold a descriptor at a time; beyond that
// a thread lists a subfolder itself.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/mutex.h"

namespace kelo::views::file_list {

class CFolderWalk {
 public:
  static constexpr int kMaxDepth = 64;
  static constexpr int kMaxWaitingFolders = 128;

  struct File {
    std::string path;
    // The last write time (seconds since 1970) when the walk learnt it.
    std::optional<std::int64_t> written;
  };
  // Whether the walk should learn a file's time; called on the listing
  // threads, so it must not touch state of the caller's thread.
  using WantsTime = std::function<bool(const std::string& path)>;
  using Visit = std::function<void(const File& file)>;
  // Takes a line on what the walk left out; stderr unless one is set.
  using Report = std::function<void(const std::string& line)>;

  // `threads` listing threads (at least 1); `stop` is read throughout.
  CFolderWalk(int threads, const std::atomic<bool>& stop);
  CFolderWalk(const CFolderWalk&) = delete;
  CFolderWalk& operator=(const CFolderWalk&) = delete;
  // Ends a walk that was started and not finished.
  ~CFolderWalk();

  // Before Start.
  void SetReport(Report report) { report_ = std::move(report); }

  // Starts listing root, so that the caller may prepare meanwhile; false
  // when started already.
  bool Start(const std::string& root, WantsTime wants_time);
  // Hands the files over as they are listed, then reports the folders left
  // out for their depth, if any; false when a stop was asked before the end
  // (or nothing was started).
  bool Finish(const Visit& visit);
  // Start and Finish.
  bool Run(const std::string& root, WantsTime wants_time, const Visit& visit);
  // Folders that could not be read and entries whose kind was not learnt.
  int errors() const { return errors_; }

  // The number of threads a scan lists with on this machine.
  static int DefaultThreads();

 private:
  struct Node;

  void List(Node& node);
  void Work();
  // Lets the listing threads go and waits for them.
  void End();
  bool Emit(Node& node, const Visit& visit);
  void MarkListed(Node& node);
  void PassOverTooDeep(std::string path);
  void ReportTooDeep();
  bool Stopped() const { return stop_.load(std::memory_order_relaxed) || abandoned_.load(std::memory_order_relaxed); }

  const int threads_;
  const std::atomic<bool>& stop_;
  WantsTime wants_time_;
  std::unique_ptr<Node> top_;
  std::vector<std::thread> listers_;
  std::atomic<int> errors_{0};
  Report report_;
  std::atomic<int> too_deep_{0};  // folders passed over for their depth
  // Set once the caller is done: listing threads still at work give up.
  std::atomic<bool> abandoned_{false};

  Mutex mutex_;
  std::condition_variable_any changed_;
  std::deque<Node*> waiting_ KELO_GUARDED_BY(mutex_);
  int listing_ KELO_GUARDED_BY(mutex_) = 0;
  bool finished_ KELO_GUARDED_BY(mutex_) = false;
  // The first in path order of the folders passed over for their depth.
  std::string first_too_deep_ KELO_GUARDED_BY(mutex_);
};

}  // namespace kelo::views::file_list
