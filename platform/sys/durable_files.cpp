/*
 * Opens a file or folder just long enough to fsync it, and answers whether that worked.
 */
#include "platform/sys/durable_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace kelo::sys {

namespace {

bool SyncOpened(const char* path, int flags) {
  const int fd = ::open(path, flags | O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  int result;
  do {
    result = ::fsync(fd);
  } while (result != 0 && errno == EINTR);
  // close may change errno, so the outcome of fsync is kept across it.
  const int error = errno;
  ::close(fd);
  errno = error;
  return result == 0;
}

}  // namespace

bool SyncFile(const std::filesystem::path& path) { return SyncOpened(path.c_str(), 0); }

bool SyncFolder(const std::filesystem::path& folder) {
  // A bare name such as "a.txt" has an empty parent path, which reaches this point through
  // SyncFolderOf.
  return SyncOpened(folder.empty() ? "." : folder.c_str(), O_DIRECTORY);
}

bool SyncFolderOf(const std::filesystem::path& path) { return SyncFolder(path.parent_path()); }

}  // namespace kelo::sys
