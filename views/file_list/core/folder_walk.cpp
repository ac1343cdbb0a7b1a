#include "views/file_list/core/folder_walk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/corelib/system/folder_listing.h"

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
  corelib::CFolderListing listing(node.fd);
  node.fd = -1;  // the listing owns it now
  while (!Stopped()) {
    const std::optional<corelib::CFolderListing::Entry> entry = listing.Next();
    if (!entry) {
      if (listing.error() != 0) ++errors_;
      break;
    }
    std::string path = corelib::ChildPath(node.path, entry->name);
    std::optional<std::int64_t> written;
    if (entry->kind == corelib::EntryKind::kUnreadable) {
      ++errors_;
      continue;
    }
    if (entry->kind == corelib::EntryKind::kFile && wants_time_(path)) {
      struct stat info {};
      if (!listing.Stat(entry->name, &info)) {
        // A file removed since it was listed is simply not there.
        if (errno != ENOENT) ++errors_;
        continue;
      }
      written = info.st_mtime;
    }
    if (entry->kind == corelib::EntryKind::kFolder) {
      if (node.depth >= kMaxDepth) {
        PassOverTooDeep(std::move(path));
        continue;
      }
      auto folder = std::make_unique<Node>(listing.OpenFolder(entry->name), std::move(path), node.depth + 1);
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
    } else if (entry->kind == corelib::EntryKind::kFile || entry->kind == corelib::EntryKind::kLink) {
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
