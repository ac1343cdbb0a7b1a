/*
 * Reads key files after checking their type, owner and mode, and makes missing ones from
 * getrandom. ReadOrMakeKeyFile tries ReadKeyFile first, then writes a new key under a temporary
 * name and links it to the final one. When the temporary file or the link cannot be made, it reads
 * the final path again, in case another process has made the key.
 */
#include "platform/crypto/key_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kelo::crypto {
namespace {

// A key that others could read, or could have written, protects nothing.
bool IsClosed(const struct stat& info, KeyFileReach reach) {
  if (!S_ISREG(info.st_mode)) return false;
  // 077 covers all bits of group and others: 0600 and 0400 pass, 0640 does not.
  if (reach == KeyFileReach::kOwnerOnly) return info.st_uid == geteuid() && (info.st_mode & 077) == 0;
  // 037 leaves out just the group's read bit: 0640 passes, while 0660 leaves 020 and 0644 leaves
  // 004, so both fail.
  return (info.st_uid == geteuid() || info.st_uid == 0) && (info.st_mode & 037) == 0;
}

// write may take fewer bytes than asked, so the span shrinks by what was taken until it is empty.
bool WriteAll(int fd, std::span<const BYTE> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool SystemRandomBytes(std::span<BYTE> bytes) {
  while (!bytes.empty()) {
    const ssize_t got = getrandom(bytes.data(), bytes.size(), 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(got));
  }
  return true;
}

std::optional<std::vector<BYTE>> ReadKeyFile(const std::filesystem::path& path, std::size_t size,
                                             KeyFileReach reach) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  std::vector<BYTE> key(size);
  struct stat info {};
  // fstat asks the open descriptor, so the file checked is the one read even if the path is
  // replaced meanwhile. A longer file is accepted and its rest ignored.
  const bool read_whole = fstat(fd, &info) == 0 && IsClosed(info, reach) &&
                          read(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
  close(fd);
  if (!read_whole) return std::nullopt;
  return key;
}

std::optional<std::vector<BYTE>> ReadOrMakeKeyFile(const std::filesystem::path& path, std::size_t size,
                                                   KeyFileReach reach, std::filesystem::perms folder_mode) {
  if (path.empty() || !path.is_absolute()) return std::nullopt;
  // A file that exists but is refused also goes on from here. It is not overwritten: link fails
  // when the name is taken, and the last read refuses it again.
  if (std::optional<std::vector<BYTE>> key = ReadKeyFile(path, size, reach)) return key;
  std::error_code error;
  // A folder of the owner's alone is closed whoever made it; a shared one
  // is the administrator's to open to a group.
  if (std::filesystem::create_directories(path.parent_path(), error) || reach == KeyFileReach::kOwnerOnly)
    std::filesystem::permissions(path.parent_path(), folder_mode, std::filesystem::perm_options::replace, error);
  std::vector<BYTE> key(size);
  if (!SystemRandomBytes(key)) return std::nullopt;
  const std::filesystem::path temporary = path.string() + ".new";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return ReadKeyFile(path, size, reach);
  // The bytes reach the disk before the link gives them their final name, so a crash does not
  // leave that name on a half-written key.
  const bool written = WriteAll(fd, key) && fsync(fd) == 0;
  close(fd);
  // Another process may have made its key meanwhile: the first one stays.
  const bool linked = written && link(temporary.c_str(), path.c_str()) == 0;
  unlink(temporary.c_str());
  if (!linked) return ReadKeyFile(path, size, reach);
  return key;
}

}  // namespace kelo::crypto
