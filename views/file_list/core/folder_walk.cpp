#include "views/file_list/core/folder_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

namespace kelo::views::file_list {

// One folder: its descriptor until it is listed, then its entries in
// listing order, a subfolder standing where it was listed.
struct CFolderWalk::Node {
  Node(int descriptor, std::string folder, int level) : fd(descriptor), path(std::move(folder)), depth(level) {}
  ~Node() {
    if (fd >= 0) ::close(fd);
  }
  struct Item {
    File file;
    std::unique_ptr<Node> folder;  // set for a subfolder
  };
  int fd;
  std::string path;
  int depth;
  std::vector<Item> items;  // written by its lister before `listed`
  bool listed = false;      // guarded by the walk's mutex
};

namespace {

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

// The wait of the caller for a folder re-reads the stop request this often.
constexpr std::chrono::milliseconds kStopPoll{50};

}  // namespace

int CFolderWalk::DefaultThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores, 2u, 4u));
}

CFolderWalk::CFolderWalk(int threads, const std::atomic<bool>& stop)
    : threads_(threads < 1 ? 1 : threads), stop_(stop) {}

CFolderWalk::~CFolderWalk() { End(); }

bool CFolderWalk::Start(const std::string& root, WantsTime wants_time) {
  if (top_) return false;
  wants_time_ = std::move(wants_time);
  top_ = std::make_unique<Node>(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), root, 0);
  {
    MutexLock hold(mutex_);
    waiting_.push_back(top_.get());
  }
  for (int i = 0; i < threads_; ++i) listers_.emplace_back([this] { Work(); });
  return true;
}

bool CFolderWalk::Finish(const Visit& visit) {
  if (!top_) return false;
  const bool whole = Emit(*top_, visit) && !Stopped();
  End();
  ReportTooDeep();
  return whole;
}

bool CFolderWalk::Run(const std::string& root, WantsTime wants_time, const Visit& visit) {
  return Start(root, std::move(wants_time)) && Finish(visit);
}

void CFolderWalk::End() {
  abandoned_ = true;
  {
    MutexLock hold(mutex_);
    finished_ = true;
  }
  changed_.notify_all();
  for (std::thread& lister : listers_) lister.join();
  listers_.clear();
  // Folders still waiting after a stop close with their nodes.
  MutexLock hold(mutex_);
  waiting_.clear();
}

void CFolderWalk::Work() {
  for (;;) {
    Node* node = nullptr;
    {
      MutexLock hold(mutex_);
      while (waiting_.empty() && !finished_ && !(listing_ == 0 && Stopped())) changed_.wait_for(mutex_, kStopPoll);
      if (finished_ || waiting_.empty()) return;
      node = waiting_.front();
      waiting_.pop_front();
      ++listing_;
    }
    List(*node);
    {
      MutexLock hold(mutex_);
      --listing_;
    }
    changed_.notify_all();
  }
}

void CFolderWalk::MarkListed(Node& node) {
  {
    MutexLock hold(mutex_);
    node.listed = true;
  }
  changed_.notify_all();
}

// The kind of an entry comes with its name, and a file's time is asked
// relative to its folder, so an unchanged file costs one call.
void CFolderWalk::List(Node& node) {
  DIR* dir = node.fd >= 0 ? ::fdopendir(node.fd) : nullptr;
  if (dir == nullptr) {
    ++errors_;
    MarkListed(node);
    return;
  }
  node.fd = -1;  // the folder stream owns it now
  const std::unique_ptr<DIR, int (*)(DIR*)> owned(dir, &::closedir);
  while (!Stopped()) {
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) {
      if (errno != 0) ++errors_;
      break;
    }
    if (IsDotOrDotDot(entry->d_name)) continue;
    std::string path = ChildPath(node.path, entry->d_name);
    unsigned char type = entry->d_type;
    std::optional<std::int64_t> written;
    if (type == DT_UNKNOWN || (type == DT_REG && wants_time_(path))) {
      struct stat info {};
      if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        // A file removed since it was listed is simply not there.
        if (errno != ENOENT) ++errors_;
        continue;
      }
      type = KindOf(info.st_mode);
      if (type == DT_REG) written = info.st_mtime;
    }
    if (type == DT_DIR) {
      if (node.depth >= kMaxDepth) {
        PassOverTooDeep(std::move(path));
        continue;
      }
      const int child = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      auto folder = std::make_unique<Node>(child, std::move(path), node.depth + 1);
      Node* listed_later = folder.get();
      node.items.push_back({File{}, std::move(folder)});
      bool queued = false;
      {
        MutexLock hold(mutex_);
        if (static_cast<int>(waiting_.size()) < kMaxWaitingFolders) {
          waiting_.push_back(listed_later);
          queued = true;
        }
      }
      if (queued) changed_.notify_one();
      else List(*listed_later);
    } else if (type == DT_REG || type == DT_LNK) {
      // A link to a file is read through the link.
      node.items.push_back({File{std::move(path), written}, nullptr});
    }
    // Pipes, sockets and devices are passed over.
  }
  MarkListed(node);
}

void CFolderWalk::PassOverTooDeep(std::string path) {
  ++too_deep_;
  MutexLock hold(mutex_);
  if (first_too_deep_.empty() || path < first_too_deep_) first_too_deep_ = std::move(path);
}

// Said once per walk however many folders it left out, so that a deep tree
// cannot flood the output.
void CFolderWalk::ReportTooDeep() {
  if (too_deep_ == 0) return;
  std::string first;
  {
    MutexLock hold(mutex_);
    first = first_too_deep_;
  }
  const std::string line = std::to_string(too_deep_) + " folder(s) deeper than " + std::to_string(kMaxDepth) +
                           " levels below " + top_->path + " not listed, their records not shown; the first: " + first;
  if (report_)
    report_(line);
  else
    std::fprintf(stderr, "file list: %s\n", line.c_str());
}

bool CFolderWalk::Emit(Node& node, const Visit& visit) {
  {
    MutexLock hold(mutex_);
    while (!node.listed && !Stopped()) changed_.wait_for(mutex_, kStopPoll);
    if (!node.listed) return false;
  }
  for (Node::Item& item : node.items) {
    if (Stopped()) return false;
    if (item.folder) {
      if (!Emit(*item.folder, visit)) return false;
      item.folder.reset();
    } else {
      visit(item.file);
    }
  }
  node.items.clear();
  return !Stopped();
}

}  // namespace kelo::views::file_list
