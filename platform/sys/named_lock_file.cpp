#include "platform/sys/named_lock_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/base/winerror.h"
#include "platform/sys/shell_folders.h"

namespace kelo::sys::detail {
namespace {

constexpr off_t kExistenceByte = 0;

bool SetLock(int fd, short type, off_t byte, bool wait) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = byte;
  lock.l_len = 1;
  for (;;) {
    if (fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0) return true;
    if (errno != EINTR) return false;
  }
}

bool IsSafeCharacter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
         c == u'-' || c == u'_' || c == u'{' || c == u'}' || c == u'.';
}

// Names become file names: safe characters stay, others are written as
// %XXXX; over-long names are replaced by a hash of the name.
std::string EncodeName(const std::u16string& name) {
  std::string out;
  for (char16_t c : name) {
    if (IsSafeCharacter(c)) {
      out += static_cast<char>(c);
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "%%%04X", static_cast<unsigned>(c));
      out += buffer;
    }
  }
  if (out.size() <= 200) return out;
  std::uint64_t hash = 14695981039346656037ull;
  for (char16_t c : name) hash = (hash ^ c) * 1099511628211ull;
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "#%016llX", static_cast<unsigned long long>(hash));
  return out.substr(0, 100) + buffer;
}

bool EnsurePrivateFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

}  // namespace

std::unique_ptr<NamedLockFile> NamedLockFile::Open(
    const char* kind, const std::u16string& name, Mode mode,
    const std::function<void(NamedLockFile&)>& initialize, bool* existed, DWORD* error) {
  std::string folder = kelo::sys::RuntimeFolder();
  if (folder.empty()) {
    *error = ERROR_ACCESS_DENIED;
    return nullptr;
  }
  std::string path = folder + "/" + kind + "." + EncodeName(name);
  int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (mode == Mode::kCreate ? O_CREAT : 0);
  int fd = open(path.c_str(), flags, 0600);
  if (fd < 0) {
    *error = errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
    return nullptr;
  }
  auto file = std::make_unique<NamedLockFile>(kelo::PassKey<NamedLockFile>(), fd);
  // Only a process that is alone with the file can lock byte 0 exclusively.
  *existed = !SetLock(fd, F_WRLCK, kExistenceByte, false);
  if (!*existed) {
    if (mode == Mode::kOpenExisting) {  // a file left by processes that have ended
      *error = ERROR_FILE_NOT_FOUND;
      return nullptr;
    }
    if (initialize) initialize(*file);
  }
  // Turning the exclusive lock into a shared one lets others in; a process
  // that found the object waits here until its creator has initialised it.
  if (!SetLock(fd, F_RDLCK, kExistenceByte, true)) {
    *error = ERROR_ACCESS_DENIED;
    return nullptr;
  }
  return file;
}

NamedLockFile::~NamedLockFile() { close(fd_); }

bool NamedLockFile::TryLock(off_t byte) { return SetLock(fd_, F_WRLCK, byte, false); }

void NamedLockFile::Lock(off_t byte) { SetLock(fd_, F_WRLCK, byte, true); }

void NamedLockFile::Unlock(off_t byte) { SetLock(fd_, F_UNLCK, byte, false); }

std::int32_t NamedLockFile::ReadInt(off_t offset) {
  std::int32_t value = 0;
  if (pread(fd_, &value, sizeof value, offset) != static_cast<ssize_t>(sizeof value)) return 0;
  return value;
}

void NamedLockFile::WriteInt(off_t offset, std::int32_t value) {
  // A short write leaves the old value, which the protocols read as before.
  [[maybe_unused]] ssize_t written = pwrite(fd_, &value, sizeof value, offset);
}

}  // namespace kelo::sys::detail

namespace kelo::sys {

std::string RuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string folder = (runtime && *runtime == '/')
                           ? std::string(runtime) + "/kelo"
                           : "/tmp/kelo-" + std::to_string(getuid());
  return detail::EnsurePrivateFolder(folder) ? folder : std::string();
}

std::string AutomationSocketPath() {
  const std::string folder = RuntimeFolder();
  return folder.empty() ? std::string() : folder + "/automation";
}

}  // namespace kelo::sys
