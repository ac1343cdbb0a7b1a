#include "platform/sys/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kelo::sys {
namespace {

void CloseKeepingErrno(int fd) {
  const int error = errno;
  ::close(fd);
  errno = error;
}

}  // namespace

int OpenRegularFile(const char* path, int flags, mode_t mode) {
  if (path == nullptr) {
    errno = EINVAL;
    return -1;
  }
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC | O_NONBLOCK, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    CloseKeepingErrno(fd);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = EACCES;
    return -1;
  }
  // What the caller asked for, as it asked: blocking reads and writes.
  if ((flags & O_NONBLOCK) == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    CloseKeepingErrno(fd);
    return -1;
  }
  return fd;
}

std::FILE* OpenRegularFileStream(const char* path, const char* how) {
  int flags;
  if (how != nullptr && std::strcmp(how, "rb") == 0) {
    flags = O_RDONLY;
  } else if (how != nullptr && std::strcmp(how, "ab") == 0) {
    flags = O_WRONLY | O_CREAT | O_APPEND;
  } else {
    errno = EINVAL;
    return nullptr;
  }
  const int fd = OpenRegularFile(path, flags);
  if (fd < 0) return nullptr;
  std::FILE* stream = ::fdopen(fd, how);
  if (stream == nullptr) CloseKeepingErrno(fd);
  return stream;
}

bool ReadRegularFile(const char* path, std::string* content, std::size_t limit, int flags) {
  content->clear();
  const int fd = OpenRegularFile(path, O_RDONLY | flags);
  if (fd < 0) return false;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      CloseKeepingErrno(fd);
      return false;
    }
    if (n == 0) break;
    if (content->size() + static_cast<std::size_t>(n) > limit) {
      ::close(fd);
      content->clear();
      errno = EFBIG;
      return false;
    }
    content->append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

bool WriteFully(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  for (std::size_t done = 0; done < size;) {
    const ssize_t wrote = ::write(fd, bytes + done, size - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return false;
    if (wrote == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

}  // namespace kelo::sys
