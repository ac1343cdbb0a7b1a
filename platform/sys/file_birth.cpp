#include "platform/sys/file_birth.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/sys/durable_files.h"
#include "platform/sys/new_file_mode.h"
#include "platform/sys/regular_file.h"

namespace kelo::sys {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBirthSuffix = ".part";

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A name that cannot be looked at is left to the exclusive create, which
// then fails for the same reason.
bool Exists(const fs::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

// Whether another open of the file holds a lock on any byte of it: a
// storage that has the file open keeps its share locks there.
bool IsHeldOpen(const fs::path& path) {
  const int fd = OpenRegularFile(path.c_str(), O_RDONLY);
  if (fd < 0) return errno != ENOENT;
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  const bool held = ::fcntl(fd, F_OFD_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
  ::close(fd);
  return held;
}

// What a birth file holds and whether it is the named file too.
struct BirthState {
  bool empty = false;
  bool same_as_name = false;
};

bool ReadState(const fs::path& birth, const fs::path& name, BirthState* state) {
  struct stat born {};
  if (::lstat(birth.c_str(), &born) != 0 || !S_ISREG(born.st_mode)) return false;
  state->empty = born.st_size == 0;
  struct stat placed {};
  state->same_as_name =
      ::lstat(name.c_str(), &placed) == 0 && placed.st_dev == born.st_dev && placed.st_ino == born.st_ino;
  return true;
}

}  // namespace

fs::path BirthName(const fs::path& name) { return fs::path(name.string() + std::string(kBirthSuffix)); }

BirthClaim ClaimBirth(const fs::path& name) {
  if (Exists(name)) return BirthClaim::kExists;
  const int fd = OpenRegularFile(BirthName(name).c_str(), O_CREAT | O_EXCL | O_WRONLY, NewFileModeFor(name));
  if (fd < 0) return errno == EEXIST ? BirthClaim::kExists : BirthClaim::kFailed;
  ::close(fd);
  // A file of the name that came meanwhile keeps it; the claim is given back.
  if (!Exists(name)) return BirthClaim::kTaken;
  ::unlink(BirthName(name).c_str());
  return BirthClaim::kExists;
}

namespace {

bool MoveWithoutReplacing(const fs::path& birth, const fs::path& name) {
  if (::renameat2(AT_FDCWD, birth.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) return true;
  // File systems that cannot refuse a replacing rename still refuse a link
  // to a name that is there.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
  if (::link(birth.c_str(), name.c_str()) != 0) return false;
  ::unlink(birth.c_str());
  return true;
}

}  // namespace

bool PlaceBornFile(const fs::path& name) {
  const fs::path birth = BirthName(name);
  if (!SyncFile(birth) || !MoveWithoutReplacing(birth, name)) return false;
  // The move is made: a folder that cannot be synced now is a fault of the
  // medium that its next write shows.
  (void)SyncFolderOf(name);
  return true;
}

void ReleaseBirth(const fs::path& name) { ::unlink(BirthName(name).c_str()); }

int RecoverBirths(const fs::path& folder, const std::string& extension, const BirthJudge& judge) {
  const std::string ending = extension + std::string(kBirthSuffix);
  int placed = 0;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const fs::path birth = entry->path();
    const std::string file_name = birth.filename().string();
    if (!EndsWith(file_name, ending) || file_name.size() == ending.size()) continue;
    const fs::path name = birth.parent_path() / file_name.substr(0, file_name.size() - kBirthSuffix.size());
    BirthState state;
    if (!ReadState(birth, name, &state) || IsHeldOpen(birth)) continue;
    if (Exists(name)) {
      if (state.same_as_name || state.empty) ::unlink(birth.c_str());
      continue;
    }
    if (!state.empty && judge.is_whole && judge.is_whole(birth)) {
      if (PlaceBornFile(name)) ++placed;
      continue;
    }
    if (state.empty && judge.keeps_name && judge.keeps_name(name)) continue;
    ::unlink(birth.c_str());
  }
  return placed;
}

}  // namespace kelo::sys
