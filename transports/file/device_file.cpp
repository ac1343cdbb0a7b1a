#include "transports/file/device_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kelo::commfile {

bool CDeviceFile::OpenForReading(const std::string& path) {
  Close();
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void CDeviceFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool CDeviceFile::IsOpenForWritingElsewhere() const {
  if (fd_ < 0) return false;
  if (::fcntl(fd_, F_SETLEASE, F_RDLCK) == 0) {
    // Held only for the question: a kept lease would make the kernel signal
    // us whenever the device opens the file again.
    ::fcntl(fd_, F_SETLEASE, F_UNLCK);
    return false;
  }
  return errno == EAGAIN;
}

int64_t CDeviceFile::Size() const {
  struct stat status {};
  if (fd_ < 0 || ::fstat(fd_, &status) != 0) return -1;
  return status.st_size;
}

bool CDeviceFile::Seek(int64_t offset) {
  return fd_ >= 0 && offset >= 0 && ::lseek(fd_, offset, SEEK_SET) == offset;
}

int64_t CDeviceFile::Position() const {
  return fd_ < 0 ? -1 : ::lseek(fd_, 0, SEEK_CUR);
}

int CDeviceFile::Read(void* buffer, int count) {
  if (fd_ < 0 || count < 0) return -1;
  for (;;) {
    ssize_t n = ::read(fd_, buffer, static_cast<size_t>(count));
    if (n >= 0) return static_cast<int>(n);
    if (errno != EINTR) return -1;
  }
}

bool GetRegularFileSize(const std::string& path, int64_t* size) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  *size = status.st_size;
  return true;
}

}  // namespace kelo::commfile
