#include "views/file_list/core/file_searcher.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>

#include "platform/com/task_memory.h"
#include "views/file_list/core/cache_location.h"

namespace kelo::views::file_list {
namespace {

// Folder links are not followed, so a loop of links cannot hold the walk;
// this bounds what is left (bind mounts).
constexpr int kMaxDepth = 64;

bool IsDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// One separator between the folder and the name, as a path joins them.
std::string ChildPath(const std::string& folder, const char* name) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

unsigned char KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return DT_DIR;
  if (S_ISREG(mode)) return DT_REG;
  if (S_ISLNK(mode)) return DT_LNK;
  return DT_FIFO;  // any other kind: never a record
}

}  // namespace

CFileSearcher::~CFileSearcher() {
  if (!thread_.joinable()) return;
  // The last reference may be the thread's own.
  if (thread_.get_id() == std::this_thread::get_id())
    thread_.detach();
  else
    thread_.join();
}

bool CFileSearcher::Start(const std::string& folder, const std::string& cache_name,
                          std::shared_ptr<CFileSearcher> previous) {
  if (folder.empty() || cache_name.empty() || started_.exchange(true)) return false;
  root_ = folder;
  for (char& c : root_)
    if (c == '\\') c = '/';
  writer_.SetDatabaseFile(JoinCachePath(folder, cache_name));
  if (previous) previous->RequestStop();
  thread_ = std::thread([self = shared_from_this(), previous = std::move(previous)]() mutable {
    self->Run(std::move(previous));
  });
  return true;
}

bool CFileSearcher::IsRunning() const {
  return started_ && finished_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

bool CFileSearcher::WaitFinished(std::chrono::milliseconds bound) {
  return !started_ || finished_.wait_for(bound) == std::future_status::ready;
}

void CFileSearcher::Run(std::shared_ptr<CFileSearcher> previous) {
  if (previous) {
    previous->WaitFinished(std::chrono::hours(24 * 365));
    previous.reset();
  }
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (writer_.CreateFolder()) {
    const bool whole = Walk(root_, 0);
    if (whole && walk_errors_ == 0) writer_.RemoveMissing();
  }
  writer_.Close();
  CoUninitialize();
  done_.set_value();
}

bool CFileSearcher::Walk(const std::string& folder, int depth) {
  return WalkFolder(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), folder, depth);
}

// The walk goes by descriptors: the kind of an entry comes with its name,
// and a file's time is asked relative to its folder, so the bulk of a
// rescan (files that have not changed) costs one call each.
bool CFileSearcher::WalkFolder(int fd, const std::string& folder, int depth) {
  DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
  if (dir == nullptr) {
    if (fd >= 0) ::close(fd);
    ++walk_errors_;
    return !stop_requested_;
  }
  const std::unique_ptr<DIR, int (*)(DIR*)> owned(dir, &::closedir);
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) {
      if (errno != 0) ++walk_errors_;
      break;
    }
    if (IsDotOrDotDot(entry->d_name)) continue;
    if (stop_requested_) return false;
    const std::string path = ChildPath(folder, entry->d_name);
    unsigned char type = entry->d_type;
    std::optional<std::int64_t> written;
    if (type == DT_UNKNOWN || (type == DT_REG && writer_.WantsFile(path))) {
      struct stat info {};
      if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        // A file removed since it was listed is simply not there.
        if (errno != ENOENT) ++walk_errors_;
        continue;
      }
      type = KindOf(info.st_mode);
      if (type == DT_REG) written = info.st_mtime;
    }
    if (type == DT_DIR) {
      if (depth >= kMaxDepth) continue;
      const int child = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (!WalkFolder(child, path, depth + 1)) return false;
    } else if (type == DT_REG || type == DT_LNK) {
      // A link to a file is read through the link, as the writer stats it.
      writer_.OnFile(path, written);
    }
    // Pipes, sockets and devices are never records: opening one could wait
    // for ever.
  }
  return !stop_requested_;
}

}  // namespace kelo::views::file_list
