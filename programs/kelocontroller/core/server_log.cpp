#include "programs/kelocontroller/core/server_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/sys/clock.h"
#include "platform/sys/regular_file.h"

namespace kelo::controller {
namespace {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

CServerLog::CServerLog(std::filesystem::path path) : path_(std::move(path)) {}

CServerLog::~CServerLog() {
  WritePending();
  CloseFile();
}

std::filesystem::path CServerLog::PreviousPath() const {
  std::filesystem::path previous = path_;
  previous += ".1";
  return previous;
}

void CServerLog::CloseFile() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// Each write asks only for the link count: a query of the file's times
// makes the file system stamp the next write with a fine-grained time,
// which dirties the inode, and such a write costs three times as much.
// The times are asked for once a second, with the name.
int CServerLog::File() {
  const std::uint64_t now = kelo::sys::CurrentClock().MonotonicMilliseconds();
  struct statx links {};
  if (fd_ >= 0 && (::statx(fd_, "", AT_EMPTY_PATH, STATX_NLINK, &links) != 0 || links.stx_nlink == 0)) CloseFile();
  if (fd_ >= 0 && now - name_checked_ms_ >= kNameCheckMs) {
    struct stat open_file {};
    struct stat named {};
    if (::fstat(fd_, &open_file) != 0 || ::stat(path_.c_str(), &named) != 0 || !SameFile(named, open_file))
      CloseFile();
    name_checked_ms_ = now;
  }
  if (fd_ >= 0) return fd_;
  // Opened without waiting, and only as a regular file, so that nothing
  // planted under the name can hold the loop's thread; a regular file
  // ignores the flag when it is written.
  fd_ = kelo::sys::OpenRegularFile(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK);
  name_checked_ms_ = now;
  return fd_;
}

bool CServerLog::Create() { return File() >= 0; }

std::size_t CServerLog::CountLines() const {
  const int fd = kelo::sys::OpenRegularFile(path_.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return 0;
  std::size_t lines = 0;
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    lines += static_cast<std::size_t>(std::count(chunk, chunk + got, '\n'));
  }
  ::close(fd);
  return lines;
}

bool CServerLog::Append(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (!counted_) {
    lines_ = CountLines();
    counted_ = true;
  }
  bool written = true;
  if (lines_ >= kMaxLines) {
    // The gathered lines belong to the file that turns over.
    written = WritePending();
    CloseFile();
    // The previous file goes first: a rename over it makes the file system
    // write the renamed file's data out at once, which holds the loop.
    std::error_code error;
    std::filesystem::remove(PreviousPath(), error);
    std::filesystem::rename(path_, PreviousPath(), error);
    lines_ = 0;
  }
  pending_.append(text);
  pending_ += '\n';
  lines_ += static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  if (batching_ && pending_.size() < kMaxPendingBytes) return written;
  return WritePending() && written;
}

bool CServerLog::WritePending() {
  if (pending_.empty()) return true;
  const int fd = File();
  const bool written = fd >= 0 && kelo::sys::WriteFully(fd, pending_.data(), pending_.size());
  pending_.clear();
  // The next write tries the name afresh.
  if (!written) CloseFile();
  return written;
}

}  // namespace kelo::controller
