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
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0) return false;
    m_recursive = recursive;
    m_root = NormalizeSeparators(folder);
    int root = inotify_add_watch(m_fd, m_root.c_str(), kFileEvents | IN_DONT_FOLLOW);
    if (root < 0) {
      Close();
      return false;
    }
    m_rootWatch = root;
    m_folders[root] = m_root;
    if (recursive) AddTree(m_root);
    return true;
  }

  void Close() override {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_rootWatch = -1;
    m_folders.clear();
  }

  Wait WaitForChange(HANDLE stopEvent, DWORD timeout) override {
    if (m_fd < 0) return Wait::kFailed;
    kelo::sys::Deadline deadline(timeout);
    for (;;) {
      if (kelo::sys::SleepOrStop(stopEvent, 0)) return Wait::kStopped;
      DWORD slice = std::min(deadline.Remaining(), kStopPollInterval);
      pollfd entry{m_fd, POLLIN, 0};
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
      if (::lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) continue;
      AddFolder(path);
    }
    ::closedir(dir);
  }

  void AddFolder(const std::string& path) {
    if (m_folders.size() >= kMaxWatches) return;
    int watch = inotify_add_watch(m_fd, path.c_str(), kFileEvents | IN_DONT_FOLLOW);
    if (watch < 0) return;
    bool known = m_folders.count(watch) != 0;
    m_folders[watch] = path;
    if (!known) AddTree(path);
  }

  bool Drain(bool* rootGone) {
    alignas(inotify_event) char buffer[16384];
    bool changed = false;
    for (;;) {
      ssize_t n = ::read(m_fd, buffer, sizeof buffer);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        changed = true;
        if (event->wd == m_rootWatch && (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) != 0) {
          *rootGone = true;
        }
        if ((event->mask & IN_IGNORED) != 0) m_folders.erase(event->wd);
        if ((event->mask & IN_Q_OVERFLOW) != 0 && m_recursive) AddTree(m_root);
        if (m_recursive && (event->mask & IN_ISDIR) != 0 && (event->mask & (IN_CREATE | IN_MOVED_TO)) != 0 &&
            event->len > 0) {
          auto folder = m_folders.find(event->wd);
          if (folder != m_folders.end()) AddFolder(folder->second + "/" + event->name);
        }
      }
    }
    return changed;
  }

  int m_fd = -1;
  int m_rootWatch = -1;
  bool m_recursive = false;
  std::string m_root;
  std::map<int, std::string> m_folders;
};

}  // namespace

std::unique_ptr<CFolderWatcher> CreateFolderWatcher() { return std::make_unique<CInotifyFolderWatcher>(); }

}  // namespace kelo::commfile
