#include "transports/file/drive_watcher.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <sstream>

#include "transports/file/path_guard.h"
#include "platform/sys/clock.h"
#include "platform/sys/waiting.h"

namespace kelo::commfile {

namespace {

constexpr DWORD kStopPollInterval = 50;

std::string Unescape(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && std::isdigit(static_cast<unsigned char>(field[i + 1]))) {
      out.push_back(static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8)));
      i += 3;
    } else {
      out.push_back(field[i]);
    }
  }
  return out;
}

std::string ReadWhole(int fd) {
  std::string text;
  char buffer[4096];
  ::lseek(fd, 0, SEEK_SET);
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

}  // namespace

std::vector<MountEntry> ParseMountTable(const std::string& text) {
  std::vector<MountEntry> entries;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    MountEntry entry;
    if (fields >> entry.device >> entry.mountPoint >> entry.type) {
      entry.device = Unescape(entry.device);
      entry.mountPoint = Unescape(entry.mountPoint);
      entries.push_back(entry);
    }
  }
  return entries;
}

bool IsLocalDrive(const MountEntry& entry) {
  if (entry.device.rfind("/dev/", 0) != 0) return false;
  if (entry.device.rfind("/dev/loop", 0) == 0) return false;
  static const char* const kNotDrives[] = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "squashfs"};
  return std::none_of(std::begin(kNotDrives), std::end(kNotDrives),
                      [&](const char* type) { return entry.type == type; });
}

std::string PathOnDrive(const std::string& mountPoint, const std::string& mainPath) {
  std::string rest = mainPath;
  // A drive letter, or "?" for whichever drive arrives, names no folder here.
  const bool drive = rest.size() >= 2 && rest[1] == ':' &&
                     (std::isalpha(static_cast<unsigned char>(rest[0])) || rest[0] == '?');
  if (drive) rest.erase(0, 2);
  return JoinPath(mountPoint, rest);
}

CDriveWatcher::~CDriveWatcher() {
  if (fd_ >= 0) ::close(fd_);
}

bool CDriveWatcher::Open() {
  if (fd_ >= 0) return true;
  fd_ = ::open(table_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  for (const MountEntry& entry : ParseMountTable(ReadWhole(fd_))) known_.insert(entry.mountPoint);
  return true;
}

bool CDriveWatcher::Refresh() {
  if (fd_ < 0) return false;
  std::set<std::string> now;
  bool arrived = false;
  for (const MountEntry& entry : ParseMountTable(ReadWhole(fd_))) {
    now.insert(entry.mountPoint);
    if (known_.count(entry.mountPoint) != 0 || !IsLocalDrive(entry)) continue;
    if (std::find(arrived_.begin(), arrived_.end(), entry.mountPoint) != arrived_.end()) continue;
    if (arrived_.size() >= kMaxQueued) arrived_.pop_front();
    arrived_.push_back(entry.mountPoint);
    arrived = true;
  }
  known_ = std::move(now);
  return arrived;
}

CDriveWatcher::Wait CDriveWatcher::WaitForArrival(HANDLE stopEvent, DWORD timeout) {
  if (fd_ < 0) return Wait::kFailed;
  kelo::sys::Deadline deadline(timeout);
  for (;;) {
    if (kelo::sys::SleepOrStop(stopEvent, 0)) return Wait::kStopped;
    // The kernel marks the mount table with POLLPRI whenever it changes.
    pollfd entry{fd_, POLLPRI, 0};
    int ready = ::poll(&entry, 1, static_cast<int>(std::min(deadline.Remaining(), kStopPollInterval)));
    if (ready < 0 && errno != EINTR) return Wait::kFailed;
    if (ready > 0 && Refresh()) return Wait::kArrival;
    if (deadline.Passed()) return Wait::kTimeout;
  }
}

std::string CDriveWatcher::PopDrive() {
  if (arrived_.empty()) return {};
  std::string drive = arrived_.front();
  arrived_.pop_front();
  return drive;
}

}  // namespace kelo::commfile
