// CScanReaders: the threads that read a scan's new and changed files with
// the scanner of its file type, so that reading, which costs the most,
// runs on several cores while the scan's own thread alone writes the cache.
//
// Each reader initialises COM for itself as a single-threaded apartment,
// makes its own scanner with its first file and drops it on its own
// thread. Files are read in any order and come back through Take. At most
// kPerReader files per reader are queued, being read, or read and not yet
// taken, so that a scan holds little however many files it meets, and a
// reader that hangs on one file holds up only that file. The share is deep
// enough that readers sharing the cores with the scan's thread do not run
// dry while it waits for a core.
//
// Every member is called on one thread, the scan's. The stop flag, when
// given, must outlive the readers; once it is set they take no further
// file, finish the one at hand and drop what is still queued.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/base/mutex.h"
#include "views/file_list/core/column_values.h"
#include "views/file_list/core/scanner.h"

namespace kelo::views::file_list {

class CScanReaders {
 public:
  static constexpr int kMaxReaders = 8;
  static constexpr int kPerReader = 16;

  struct File {
    std::string path;
    std::int64_t written = 0;  // last write time, seconds since 1970
  };
  struct Read {
    File file;
    CColumnValues values;
    // The file does not read and is done with (see kSettleSeconds); its
    // values are empty.
    bool damaged = false;
  };
  // A file that does not read comes back as damaged only once it has
  // stayed unchanged since the walk met it and for this long, and no other
  // open holds a lock on it: until then a device or the file transport may
  // still be writing it, and it is left for the next scan.
  static constexpr std::int64_t kSettleSeconds = 10;

  // Makes a reader's scanner; called on the reader's own thread.
  using ScannerFactory = std::function<std::unique_ptr<CScanner>()>;

  // `readers` threads, 1 to kMaxReaders, reading with the scanner of
  // `mode`; `stop` may be null. Record files that do not read come back as
  // damaged, documents do not.
  CScanReaders(FileType mode, int readers, const std::atomic<bool>* stop);
  // The same with scanners from `make`, which must be safe to call from
  // several readers at once; files that do not read come back as damaged
  // when `marks_damaged`.
  CScanReaders(ScannerFactory make, int readers, const std::atomic<bool>* stop, bool marks_damaged = false);
  // Drops what is queued and waits for the files at hand.
  ~CScanReaders();
  CScanReaders(const CScanReaders&) = delete;
  CScanReaders& operator=(const CScanReaders&) = delete;

  // False, and the file not taken, when the queue is full or a stop was asked.
  bool TryQueue(File file);
  // A file that was read, waiting for one up to `bound`; none when none
  // came back in time or none is on its way. Files the scanner could not
  // read come back only as damaged ones.
  std::optional<Read> Take(std::chrono::milliseconds bound);
  // Files queued, being read, or read and not yet taken.
  int in_flight() const;

  // One fewer than the cores this process may run on, so that the scan's
  // own thread has one; at least 1, at most kMaxReaders.
  static int DefaultCount();

 private:
  void Work();
  bool Stopped() const { return stop_ != nullptr && stop_->load(std::memory_order_relaxed); }

  const ScannerFactory make_scanner_;
  const bool marks_damaged_;
  const std::atomic<bool>* const stop_;
  const int capacity_;

  mutable Mutex mutex_;
  std::condition_variable_any queued_;
  std::condition_variable_any returned_;
  std::deque<File> queue_ KELO_GUARDED_BY(mutex_);
  std::deque<Read> done_ KELO_GUARDED_BY(mutex_);
  int in_flight_ KELO_GUARDED_BY(mutex_) = 0;
  bool ending_ KELO_GUARDED_BY(mutex_) = false;
  // Started by the constructor, joined by the destructor.
  std::vector<std::thread> threads_;
};

}  // namespace kelo::views::file_list
