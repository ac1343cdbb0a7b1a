#include "platform/corelib/system/folder_listing.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace kelo::corelib {
namespace {

bool IsDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

std::optional<EntryKind> KindOfType(unsigned char type) {
  switch (type) {
    case DT_DIR: return EntryKind::kFolder;
    case DT_REG: return EntryKind::kFile;
    case DT_LNK: return EntryKind::kLink;
    case DT_UNKNOWN: return std::nullopt;
    default: return EntryKind::kOther;
  }
}

}  // namespace

EntryKind KindOfMode(mode_t mode) {
  if (S_ISDIR(mode)) return EntryKind::kFolder;
  if (S_ISREG(mode)) return EntryKind::kFile;
  if (S_ISLNK(mode)) return EntryKind::kLink;
  return EntryKind::kOther;
}

std::string ChildPath(const std::string& folder, const std::string& name) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

CFolderListing CFolderListing::Open(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return CFolderListing(descriptor, descriptor < 0 ? errno : 0);
}

CFolderListing::CFolderListing(int descriptor, int open_error)
    : descriptor_(descriptor), error_(descriptor < 0 && open_error == 0 ? EBADF : open_error) {}

CFolderListing::CFolderListing(CFolderListing&& other) noexcept
    : descriptor_(other.descriptor_), dir_(other.dir_), error_(other.error_) {
  other.descriptor_ = -1;
  other.dir_ = nullptr;
}

CFolderListing::~CFolderListing() {
  if (dir_ != nullptr)
    ::closedir(dir_);
  else if (descriptor_ >= 0)
    ::close(descriptor_);
}

bool CFolderListing::Start() {
  if (dir_ != nullptr) return true;
  if (descriptor_ < 0) return false;
  dir_ = ::fdopendir(descriptor_);
  if (dir_ == nullptr) {
    error_ = errno;
    return false;
  }
  descriptor_ = -1;  // the folder stream owns it now
  return true;
}

std::optional<CFolderListing::Entry> CFolderListing::Next() {
  if (!Start()) return std::nullopt;
  error_ = 0;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir_);
    if (entry == nullptr) {
      if (errno != 0) error_ = errno;
      return std::nullopt;
    }
    if (IsDotOrDotDot(entry->d_name)) continue;
    Entry listed{entry->d_name, EntryKind::kOther};
    if (const std::optional<EntryKind> kind = KindOfType(entry->d_type)) {
      listed.kind = *kind;
      return listed;
    }
    struct stat info {};
    if (!Stat(listed.name, &info)) {
      if (errno == ENOENT) continue;
      error_ = errno;
      listed.kind = EntryKind::kUnreadable;
      return listed;
    }
    listed.kind = KindOfMode(info.st_mode);
    return listed;
  }
}

int CFolderListing::OpenFolder(const std::string& name) const {
  if (dir_ == nullptr) {
    errno = EBADF;
    return -1;
  }
  return ::openat(::dirfd(dir_), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool CFolderListing::Stat(const std::string& name, struct stat* info) const {
  if (dir_ == nullptr) {
    errno = EBADF;
    return false;
  }
  return ::fstatat(::dirfd(dir_), name.c_str(), info, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace kelo::corelib
