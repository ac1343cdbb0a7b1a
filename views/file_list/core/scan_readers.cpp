/*
 * Runs reader threads that scan files while the caller queues them and collects the results. A
 * file goes from TryQueue through queue_ to a thread in Work, and from there through done_ to
 * Take. in_flight_ counts it on the whole way; that count limits the queue and tells Take when
 * waiting is pointless. Scanning and the check for damage run outside the lock, so that one slow
 * file does not hold up the others.
 */
#include "views/file_list/core/scan_readers.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <memory>

#include "platform/com/task_memory.h"
#include "views/file_list/core/scanner_pdf.h"
#include "views/file_list/core/scanner_vsf.h"

namespace kelo::views::file_list {
namespace {

// An idle reader re-reads the stop request this often.
constexpr std::chrono::milliseconds kStopPoll{50};

CScanReaders::ScannerFactory ScannerOf(FileType mode) {
  return [mode]() -> std::unique_ptr<CScanner> {
    if (mode == FileType::kRecordFiles) return std::make_unique<CScannerVsf>();
    if (mode == FileType::kPdfDocuments) return std::make_unique<CScannerPdf>();
    return nullptr;
  };
}

// Opened without waiting, so that a pipe under a record's name cannot
// hold the reader; anything but a regular file is never taken for damaged.
bool IsSettled(const CScanReaders::File& file) {
  const int fd = ::open(file.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool settled = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_mtime == file.written &&
                 std::time(nullptr) - info.st_mtime >= CScanReaders::kSettleSeconds;
  if (settled) {
    // Whoever writes a file holds a lock on it; any lock of another open
    // means it is in use.
    struct flock probe {};
    // A write lock conflicts with read and write locks alike, so asking for one finds either; the
    // length of 0 covers the whole file.
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    settled = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type == F_UNLCK;
  }
  ::close(fd);
  return settled;
}

}  // namespace

int CScanReaders::DefaultCount() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  int count = ::sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 0;
  if (count <= 0) count = static_cast<int>(std::thread::hardware_concurrency());
  // With 16 cores this gives 8, with one core 1; an unknown count of 0 also ends at 1.
  return std::clamp(count - 1, 1, kMaxReaders);
}

CScanReaders::CScanReaders(FileType mode, int readers, const std::atomic<bool>* stop)
    : CScanReaders(ScannerOf(mode), readers, stop, mode == FileType::kRecordFiles) {}

CScanReaders::CScanReaders(ScannerFactory make, int readers, const std::atomic<bool>* stop, bool marks_damaged)
    : make_scanner_(std::move(make)),
      marks_damaged_(marks_damaged),
      stop_(stop), capacity_(std::clamp(readers, 1, kMaxReaders) * kPerReader) {
  const int count = std::clamp(readers, 1, kMaxReaders);
  // Started in the body, when the members that Work uses are all constructed.
  for (int i = 0; i < count; ++i) threads_.emplace_back([this] { Work(); });
}

CScanReaders::~CScanReaders() {
  {
    MutexLock hold(mutex_);
    ending_ = true;
  }
  queued_.notify_all();
  for (std::thread& reader : threads_) reader.join();
}

bool CScanReaders::TryQueue(File file) {
  {
    MutexLock hold(mutex_);
    // Files read but not yet taken count too, so a caller that never takes results is refused in
    // the end. With 4 readers the limit is 64.
    if (in_flight_ >= capacity_ || ending_ || Stopped()) return false;
    queue_.push_back(std::move(file));
    ++in_flight_;
  }
  queued_.notify_one();
  return true;
}

std::optional<CScanReaders::Read> CScanReaders::Take(std::chrono::milliseconds bound) {
  MutexLock hold(mutex_);
  if (done_.empty() && in_flight_ > 0 && bound.count() > 0) {
    const auto until = std::chrono::steady_clock::now() + bound;
    // The deadline is fixed once, so early wake-ups do not lengthen the wait. A file that drops
    // out lowers in_flight_, which ends the wait when none is left.
    while (done_.empty() && in_flight_ > 0)
      if (returned_.wait_until(mutex_, until) == std::cv_status::timeout) break;
  }
  if (done_.empty()) return std::nullopt;
  Read read = std::move(done_.front());
  done_.pop_front();
  --in_flight_;
  return read;
}

int CScanReaders::in_flight() const {
  MutexLock hold(mutex_);
  return in_flight_;
}

void CScanReaders::Work() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // Made with the first file and dropped on this thread, with its objects.
  std::unique_ptr<CScanner> scanner;
  for (;;) {
    File file;
    {
      MutexLock hold(mutex_);
      while (queue_.empty() && !ending_ && !Stopped()) queued_.wait_for(mutex_, kStopPoll);
      if (ending_ || Stopped()) {
        // Dropped files leave the count, or Take would wait for files that never come.
        in_flight_ -= static_cast<int>(queue_.size());
        queue_.clear();
        break;
      }
      file = std::move(queue_.front());
      queue_.pop_front();
    }
    if (!scanner) scanner = make_scanner_();
    const bool read = scanner && scanner->Scan(file.path);
    const bool damaged = !read && scanner && marks_damaged_ && IsSettled(file);
    {
      MutexLock hold(mutex_);
      // A result keeps its place in in_flight_ until it is taken; a file without one gives it up
      // here.
      if (read)
        done_.push_back({std::move(file), scanner->TakeValues()});
      else if (damaged)
        done_.push_back({std::move(file), CColumnValues(), true});
      else
        --in_flight_;
    }
    returned_.notify_all();
  }
  returned_.notify_all();
  // The scanner must go before COM is closed on this thread, as it may hold COM objects.
  scanner.reset();
  CoUninitialize();
}

}  // namespace kelo::views::file_list
