#include "transports/file/file_backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "transports/file/device_file.h"
#include "transports/file/path_guard.h"

namespace kelo::commfile {

bool CreateFolders(const std::string& path, bool lastIsFile) {
  std::string full = NormalizeSeparators(path);
  if (lastIsFile) {
    size_t slash = full.find_last_of('/');
    if (slash == std::string::npos) return true;
    full.erase(slash);
  }
  for (size_t at = 1; at <= full.size(); ++at) {
    if (at != full.size() && full[at] != '/') continue;
    std::string part = full.substr(0, at);
    if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  struct stat status {};
  return full.empty() || (::stat(full.c_str(), &status) == 0 && S_ISDIR(status.st_mode));
}

bool CopyToNewFile(const std::string& source, const std::string& target) {
  CDeviceFile in;
  if (!in.OpenForReading(source)) return false;
  int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (out < 0) return false;
  bool ok = true;
  char buffer[16384];
  for (;;) {
    int n = in.Read(buffer, sizeof buffer);
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    for (int done = 0; done < n && ok;) {
      ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      ok = w > 0;
      if (ok) done += static_cast<int>(w);
    }
    if (!ok) break;
  }
  if (ok) ok = ::fsync(out) == 0;
  if (::close(out) != 0) ok = false;
  if (!ok) ::unlink(target.c_str());
  return ok;
}

bool CFileBackup::Backup(const std::string& path) {
  if (path.empty() || folder_.empty()) return false;
  PathSplit split = SplitPath(path);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string suffix = attempt == 0 ? "" : "-" + std::to_string(attempt - 1);
    std::string target = JoinPath(folder_, split.name + suffix + split.extension);
    if (!IsInsideFolder(folder_, target)) return false;
    if (!CreateFolders(target, true)) continue;
    if (CopyToNewFile(path, target)) return true;
  }
  return false;
}

}  // namespace kelo::commfile
