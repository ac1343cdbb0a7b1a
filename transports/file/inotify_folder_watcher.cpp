/*
 * Reports that something changed in a folder, without saying what, by reading inotify events. Open
 * watches the root and, when recursive, the subfolders below it; WaitForChange polls the
 * descriptor in short slices and lets Drain empty it, which also adds watches for new subfolders.
 * The map from watch descriptor to path ties these together, since an event names only its watch
 * and the entry inside it.
 */
#include <dirent.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <map>

#include "transports/file/folder_watcher.h"
#include "transports/file/path_guard.h"
#include "platform/sys/clock.h"
#include "platform/sys/waiting.h"

namespace kelo::commfile {

namespace {

// IN_ONLYDIR is no event but a condition: adding the watch fails when the path is not a folder.
constexpr uint32_t kFileEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY |
                                 IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// Bounds the watches of one recursive tree.
constexpr size_t kMaxWatches = 8192;
// How often the stop event is looked at while the folder is quiet.
constexpr DWORD kStopPollInterval = 50;

class CInotifyFolderWatcher : public CFolderWatcher {
 public:
  ~CInotifyFolderWatcher() override { Close(); }

  bool Open(const std::string& folder, bool recursive) override {
    Close();
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return false;
    recursive_ = recursive;
    root_ = NormalizeSeparators(folder);
    int root = inotify_add_watch(fd_, root_.c_str(), kFileEvents | IN_DONT_FOLLOW);
    if (root < 0) {
      Close();
      return false;
    }
    root_watch_ = root;
    folders_[root] = root_;
    // Subfolders that cannot be watched do not make Open fail.
    if (recursive) AddTree(root_);
    return true;
  }

  void Close() override {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    root_watch_ = -1;
    folders_.clear();
  }

  Wait WaitForChange(HANDLE stopEvent, DWORD timeout) override {
    if (fd_ < 0) return Wait::kFailed;
    kelo::sys::Deadline deadline(timeout);
    for (;;) {
      if (kelo::sys::SleepOrStop(stopEvent, 0)) return Wait::kStopped;
      // poll knows nothing of the stop event, so a long wait is cut up and a stop is noticed after
      // about 50 ms.
      DWORD slice = std::min(deadline.Remaining(), kStopPollInterval);
      pollfd entry{fd_, POLLIN, 0};
      int ready = ::poll(&entry, 1, static_cast<int>(slice));
      if (ready < 0 && errno != EINTR) return Wait::kFailed;
      if (ready > 0) {
        bool rootGone = false;
        bool changed = Drain(&rootGone);
        if (rootGone) return Wait::kFailed;
        if (changed) return Wait::kChange;
      }
      if (deadline.Passed()) return Wait::kTimeout;
    }
  }

 private:
  void AddTree(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    while (dirent* entry = ::readdir(dir)) {
      std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      std::string path = folder + "/" + name;
      struct stat status {};
      // lstat reports a link as a link, so linked folders are not entered and cannot lead the walk
      // in a circle.
      if (::lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) continue;
      AddFolder(path);
    }
    ::closedir(dir);
  }

  void AddFolder(const std::string& path) {
    if (folders_.size() >= kMaxWatches) return;
    int watch = inotify_add_watch(fd_, path.c_str(), kFileEvents | IN_DONT_FOLLOW);
    if (watch < 0) return;
    // inotify gives a folder it already watches its old descriptor: the path is renewed, but the
    // walk does not go down again.
    bool known = folders_.count(watch) != 0;
    folders_[watch] = path;
    if (!known) AddTree(path);
  }

  bool Drain(bool* rootGone) {
    alignas(inotify_event) char buffer[16384];
    bool changed = false;
    for (;;) {
      ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        // Events vary in size: the name behind the head takes len bytes, filler zeros included.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        changed = true;
        if (event->wd == root_watch_ && (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) != 0) {
          *rootGone = true;
        }
        // The kernel has dropped this watch; erasing it frees a place under kMaxWatches.
        if ((event->mask & IN_IGNORED) != 0) folders_.erase(event->wd);
        if ((event->mask & IN_Q_OVERFLOW) != 0 && recursive_) AddTree(root_);
        if (recursive_ && (event->mask & IN_ISDIR) != 0 && (event->mask & (IN_CREATE | IN_MOVED_TO)) != 0 &&
            event->len > 0) {
          auto folder = folders_.find(event->wd);
          // AddFolder also walks the new folder, because subfolders made before its watch existed
          // sent no event.
          if (folder != folders_.end()) AddFolder(folder->second + "/" + event->name);
        }
      }
    }
    return changed;
  }

  int fd_ = -1;
  int root_watch_ = -1;
  bool recursive_ = false;
  std::string root_;
  std::map<int, std::string> folders_;
};

}  // namespace

std::unique_ptr<CFolderWatcher> CreateFolderWatcher() { return std::make_unique<CInotifyFolderWatcher>(); }

}  // namespace kelo::commfile
