/*
 * Finds, reads, writes and moves whole files through POSIX calls, reporting failure by return
 * value. Both writers fill a temporary file that mkstemp or mkstemps creates and pass it to
 * FinishFile, which flushes and closes it or removes it. WriteFileAtomically then renames it onto
 * the final path, so a reader sees the old content or the new, not a part. MoveOrCopyFile tries a
 * plain rename first and otherwise joins ReadFileNoFollow to WriteFileAtomically. The functions
 * share no state.
 */
#include "frame/configurators/transfer_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <strings.h>

namespace kelo::configurators {
namespace {

// A write may take fewer bytes than asked: if 4 of 10 are taken, the next turn offers the other 6.
// A result of 0 counts as failure, which keeps the loop from spinning.
bool WriteAll(int fd, std::span<const BYTE> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

// "a/b" gives "a", "/b" gives "/" and "b" gives ".". Since "/" and "." are their own folders, the
// recursion in CreateFolders ends there.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes the bytes to the open file and closes it; false (and the file
// removed) when any of it fails.
bool FinishFile(int fd, const std::string& temporary, std::span<const BYTE> bytes) {
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // Closed in a statement of its own, so the descriptor is released even when writing failed; an
  // error that only close reports also fails the file.
  const bool closed = ::close(fd) == 0;
  if (written && closed) return true;
  ::unlink(temporary.c_str());
  return false;
}

bool CreateFolders(const std::string& folder) {
  if (IsExistingFolder(folder)) return true;
  const std::string parent = FolderOf(folder);
  if (parent != folder && !CreateFolders(parent)) return false;
  // EEXIST is success when a folder is there now: another process may have made it since the
  // check, or the name ends in a slash and the parent step just made it.
  return ::mkdir(folder.c_str(), 0700) == 0 || (errno == EEXIST && IsExistingFolder(folder));
}

}  // namespace

bool IsExistingFolder(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::vector<FoundFile> FindFiles(const std::string& folder, const std::string& name) {
  std::vector<FoundFile> found;
  if (name.empty() || !IsExistingFolder(folder)) return found;
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return found;
  // This descriptor belongs to the listing and ends with closedir, so it must not be closed
  // separately.
  const int folder_fd = ::dirfd(listing);
  while (const dirent* entry = ::readdir(listing)) {
    if (::strcasecmp(entry->d_name, name.c_str()) != 0) continue;
    struct stat info {};
    if (::fstatat(folder_fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
    const std::string separator = folder.back() == '/' ? "" : "/";
    found.push_back({folder + separator + entry->d_name, info.st_mtime});
  }
  ::closedir(listing);
  return found;
}

std::optional<std::vector<BYTE>> ReadFileNoFollow(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer. The type is then checked
  // on the open descriptor, so a file swapped in at the path afterwards makes no difference.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::vector<BYTE>> bytes;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<std::size_t>(info.st_size) <= kMaxTransferFileBytes) {
    // Set before reading, so an empty file yields an empty vector and not the answer for a
    // failure.
    bytes.emplace();
    BYTE piece[32768];
    for (;;) {
      const ssize_t got = ::read(fd, piece, sizeof piece);
      if (got < 0 && errno == EINTR) continue;
      // The size is checked again for each piece because the file can grow after fstat; what was
      // read so far is then dropped, not returned cut short.
      if (got < 0 || bytes->size() + static_cast<std::size_t>(got) > kMaxTransferFileBytes) {
        bytes.reset();
        break;
      }
      if (got == 0) break;
      bytes->insert(bytes->end(), piece, piece + got);
    }
  }
  ::close(fd);
  return bytes;
}

bool WriteFileAtomically(const std::string& path, std::span<const BYTE> bytes) {
  if (path.empty() || path.back() == '/') return false;
  // Placed beside the target because rename works only within one file system.
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());  // 0600
  if (fd < 0) return false;
  if (!FinishFile(fd, temporary, bytes)) return false;
  // rename replaces a link standing at the path instead of writing through it.
  if (::rename(temporary.c_str(), path.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

std::string WriteTemporaryFile(const std::string& folder, const std::string& stem, std::span<const BYTE> bytes) {
  if (stem.empty() || !CreateFolders(folder)) return std::string();
  // The folder is not empty here, since CreateFolders fails for an empty name, so back() has a
  // character to read. The 4 passed below is the length of ".tmp", which mkstemps leaves in place
  // behind the part it fills in.
  std::string temporary = folder + (folder.back() == '/' ? "" : "/") + stem + ".XXXXXX.tmp";
  const int fd = ::mkstemps(temporary.data(), 4);  // 0600
  if (fd < 0) return std::string();
  return FinishFile(fd, temporary, bytes) ? temporary : std::string();
}

std::string LastNamePart(const std::string& path) {
  // Both separators count, so "in\\a.xml" and "in/a.xml" each give "a.xml", and a path ending in a
  // separator gives an empty name.
  const std::size_t cut = path.find_last_of("/\\");
  std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  return name == "." || name == ".." ? std::string() : name;
}

bool MoveOrCopyFile(const std::string& path, const std::string& target, bool move, bool replace) {
  if (!CreateFolders(FolderOf(target))) return false;
  struct stat info {};
  // lstat sees a link itself, so even a dangling one counts as an existing target. The source then
  // stays where it is, also when a move was asked for.
  if (!replace && ::lstat(target.c_str(), &info) == 0) return true;
  if (move && ::rename(path.c_str(), target.c_str()) == 0) return true;
  const std::optional<std::vector<BYTE>> bytes = ReadFileNoFollow(path);
  if (!bytes || !WriteFileAtomically(target, *bytes)) return false;
  // Only reached once the copy is complete. The result is ignored, so a source that cannot be
  // removed stays and the call still succeeds.
  if (move) ::unlink(path.c_str());
  return true;
}

}  // namespace kelo::configurators
