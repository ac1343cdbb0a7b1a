#include "platform/corelib/system/log_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/atl/cstring.h"
#include "platform/corelib/system/file_helpers.h"

namespace kelo::corelib {

const char CLogFile::kLineEnd[] = "\r\n";

namespace {

constexpr long long kSecondsPerDay = 86400;
constexpr long long kMaxAgeDays = 29;

bool WriteAll(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    ssize_t n = ::write(fd, bytes, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

// Writers of one log file take turns: a line is never interleaved with
// another writer's, and no writer's line is dropped because another holds
// the file.
bool LockForWriting(int fd) {
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  while (fcntl(fd, F_OFD_SETLKW, &lock) != 0)
    if (errno != EINTR) return false;
  return true;
}

// The creation time where the file system keeps one, else the last change.
bool CreationSeconds(const std::string& path, long long* seconds) {
  struct statx st {};
  if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_BTIME | STATX_MTIME, &st) != 0)
    return false;
  if (!S_ISREG(st.stx_mode)) return false;
  *seconds = (st.stx_mask & STATX_BTIME) ? st.stx_btime.tv_sec : st.stx_mtime.tv_sec;
  return true;
}

bool EndsWithNoCase(const CString& name, const CString& tail) {
  return name.GetLength() >= tail.GetLength() && name.Right(tail.GetLength()).CompareNoCase(tail) == 0;
}

}  // namespace

bool CLogFile::Append(LPCSTR path, LPCSTR text, bool addLineEnd) {
  if (path == nullptr || *path == '\0') return false;
  CFileHelpers::CreateFolderPath(path, true);
  int fd = ::open(kelo::corelib::NativePath(path).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = LockForWriting(fd);
  if (ok && text != nullptr) ok = WriteAll(fd, text, std::strlen(text));
  if (ok && addLineEnd) ok = WriteAll(fd, kLineEnd, sizeof kLineEnd - 1);
  ok = ::close(fd) == 0 && ok;
  return ok;
}

void CLogFile::DeleteOldFiles(LPCSTR folder, LPCSTR extension) {
  if (folder == nullptr || *folder == '\0' || extension == nullptr || *extension == '\0') return;
  // The pattern "<folder>\*.<extension>": only the extension is matched.
  CString pattern("*");
  CFileHelpers::SetExtension(pattern, extension);
  CString tail(static_cast<LPCSTR>(pattern) + 1);
  std::string native = kelo::corelib::NativePath(folder);
  DIR* dir = ::opendir(native.c_str());
  if (dir == nullptr) return;
  const long long now = kelo::corelib::CurrentUnixTime();
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == ".." || !EndsWithNoCase(kelo::corelib::AnsiPath(name), tail)) continue;
    std::string full = native + "/" + name;
    long long created = 0;
    if (!CreationSeconds(full, &created)) continue;
    long long ageDays = (now - created) / kSecondsPerDay;
    if (ageDays > kMaxAgeDays) ::unlink(full.c_str());
  }
  ::closedir(dir);
}

}  // namespace kelo::corelib
