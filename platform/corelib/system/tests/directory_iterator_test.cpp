// The directory iterator on real trees: what each handler sees, in which
// order, and where a walk ends; links and pipes in the tree, unreadable
// folders.
#include "platform/corelib/system/directory_iterator.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/sys/testing/temp_folder.h"

namespace kelo::qmt {
namespace {

namespace fs = std::filesystem;
using kelo::sys::testing::TempFolder;

// Writes each event as "<handler> <kind> <path below the tree>", the tree
// itself as ".", and answers as told.
class Recorder : public DirectoryIteratorSignals {
 public:
  using Answer = std::function<bool(const std::string& kind, const std::string& path)>;

  Recorder(int id, const fs::path& tree, std::vector<std::string>* log, Answer answer)
      : id_(id), tree_(tree.string()), log_(log), answer_(std::move(answer)) {}

  bool OnLink(const std::string& path) override { return Record("link", path); }
  bool OnDirectory(const std::string& path) override { return Record("dir", path); }
  bool OnFile(const std::string& path) override { return Record("file", path); }
  bool OnError(const std::string& path) override { return Record("error", path); }

 private:
  bool Record(const std::string& kind, const std::string& path) {
    std::string below = path == tree_ ? "." : path.substr(path.rfind(tree_, 0) == 0 ? tree_.size() + 1 : 0);
    log_->push_back(std::to_string(id_) + " " + kind + " " + below);
    return answer_(kind, below);
  }

  int id_;
  std::string tree_;
  std::vector<std::string>* log_;
  Answer answer_;
};

bool AlwaysTrue(const std::string&, const std::string&) { return true; }

void Touch(const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "x";
}

void MakeUnreadable(const fs::path& folder) {
  fs::create_directories(folder);
  Touch(folder / "hidden");
  ::chmod(folder.c_str(), 0);
}

// Gives the tree's folders back their modes, so that the tree can go.
void MakeRemovable(const fs::path& tree) {
  std::error_code ignored;
  for (auto it = fs::recursive_directory_iterator(tree, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored)) {
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) ::chmod(it->path().c_str(), 0700);
  }
  ::chmod(tree.c_str(), 0700);
}

struct WalkCase {
  const char* name;
  std::function<void(const fs::path& tree)> build;
  const char* root;  // below the tree; "" for the tree itself
  // How many handler objects; the first answers by `first`.
  int handlers;
  Recorder::Answer first;
  bool result;
  std::vector<std::string> events;
  bool any_order;  // listing order is the file system's
};

const WalkCase kWalkCases[] = {
    {"a file as root", [](const fs::path& tree) { Touch(tree / "f"); }, "f", 1, AlwaysTrue, true,
     {"1 file f"}, false},
    {"a missing root is a file", [](const fs::path&) {}, "missing", 1, AlwaysTrue, true,
     {"1 file missing"}, false},
    {"an empty folder", [](const fs::path&) {}, "", 1, AlwaysTrue, true, {"1 dir ."}, false},
    {"nested folders, folders first",
     [](const fs::path& tree) { Touch(tree / "a" / "b" / "f"); }, "", 1, AlwaysTrue, true,
     {"1 dir .", "1 dir a", "1 dir a/b", "1 file a/b/f"}, false},
    {"a root veto ends the walk before any entry", [](const fs::path& tree) { Touch(tree / "f"); }, "", 1,
     [](const std::string&, const std::string&) { return false; }, false, {"1 dir ."}, false},
    {"a veto lets the later handler see the path, then the walk ends",
     [](const fs::path& tree) { Touch(tree / "d" / "f"); }, "", 2,
     [](const std::string&, const std::string& path) { return path != "d"; }, false,
     {"1 dir .", "2 dir .", "1 dir d", "2 dir d"}, false},
    {"links are handed over, never followed, so a loop ends",
     [](const fs::path& tree) {
       fs::create_directories(tree / "d");
       fs::create_directory_symlink(".", tree / "loop");
       fs::create_directory_symlink("..", tree / "d" / "up");
       Touch(tree / "d" / "f");
       fs::create_symlink("d/f", tree / "to_file");
     },
     "", 1, AlwaysTrue, true,
     {"1 dir .", "1 link loop", "1 dir d", "1 link d/up", "1 file d/f", "1 link to_file"}, true},
    {"a root that is a link is a link",
     [](const fs::path& tree) {
       fs::create_directories(tree / "d");
       fs::create_directory_symlink("d", tree / "to_d");
     },
     "to_d", 1, AlwaysTrue, true, {"1 link to_d"}, false},
    {"a pipe is passed over, not opened",
     [](const fs::path& tree) {
       Touch(tree / "f");
       ASSERT_EQ(::mkfifo((tree / "pipe").c_str(), 0600), 0);
     },
     "", 1, AlwaysTrue, true, {"1 dir .", "1 file f"}, true},
};

// chmod 000 stops reading only for a user other than root.
const WalkCase kUnreadableCases[] = {
    {"an unreadable folder is an error after its entry, the walk goes on",
     [](const fs::path& tree) {
       MakeUnreadable(tree / "u");
       Touch(tree / "f");
     },
     "", 1, AlwaysTrue, true, {"1 dir .", "1 dir u", "1 error u", "1 file f"}, true},
    {"an unreadable folder whose error is vetoed ends the walk",
     [](const fs::path& tree) { MakeUnreadable(tree / "u"); }, "", 1,
     [](const std::string& kind, const std::string&) { return kind != "error"; }, false,
     {"1 dir .", "1 dir u", "1 error u"}, false},
};

void RunWalks(const WalkCase* begin, const WalkCase* end) {
  for (const WalkCase* walk = begin; walk != end; ++walk) {
    SCOPED_TRACE(walk->name);
    const TempFolder folder("kelo_iterator");
    const fs::path tree = folder / "tree";
    fs::create_directories(tree);
    walk->build(tree);
    std::vector<std::string> log;
    std::vector<std::unique_ptr<Recorder>> handlers;
    SignaledDirectoryIterator iterator;
    for (int id = 1; id <= walk->handlers; ++id) {
      handlers.push_back(
          std::make_unique<Recorder>(id, tree, &log, id == 1 ? walk->first : Recorder::Answer(AlwaysTrue)));
      ASSERT_TRUE(iterator.Connect(*handlers.back()));
    }
    iterator.SetRoot(std::string(walk->root).empty() ? tree.string() : (tree / walk->root).string());
    const bool result = iterator.Run();
    MakeRemovable(tree);
    std::vector<std::string> expected = walk->events;
    if (walk->any_order) {
      // Each folder still comes before what it holds.
      for (const std::string& event : log) {
        const std::string path = event.substr(event.find(' ', 2) + 1);
        const std::string parent = fs::path(path).parent_path().string();
        const auto at = [&log](const std::string& wanted) { return std::find(log.begin(), log.end(), wanted); };
        if (!parent.empty()) EXPECT_LT(at("1 dir " + parent), at(event)) << event;
      }
      std::sort(log.begin(), log.end());
      std::sort(expected.begin(), expected.end());
    }
    EXPECT_EQ(result, walk->result);
    EXPECT_EQ(log, expected);
  }
}

TEST(SignaledDirectoryIterator, Walks) { RunWalks(std::begin(kWalkCases), std::end(kWalkCases)); }

TEST(SignaledDirectoryIterator, UnreadableFolders) {
  if (::geteuid() == 0) GTEST_SKIP() << "as root chmod 000 does not stop reading";
  RunWalks(std::begin(kUnreadableCases), std::end(kUnreadableCases));
}

// With no handler, or only handlers gone or disconnected, every answer is
// true and the whole tree is walked, and the walk can run again.
TEST(SignaledDirectoryIterator, WithoutHandlersWalksEverything) {
  const TempFolder folder("kelo_iterator");
  Touch(folder / "a" / "b" / "f");
  std::vector<std::string> log;
  SignaledDirectoryIterator iterator;
  iterator.SetRoot(folder.path().string());
  EXPECT_TRUE(iterator.Run());
  Recorder disconnected(1, folder.path(), &log, AlwaysTrue);
  iterator.Connect(disconnected);
  {
    Recorder gone(2, folder.path(), &log, AlwaysTrue);
    iterator.Connect(gone);
  }
  EXPECT_TRUE(disconnected.DisconnectAll());
  EXPECT_TRUE(iterator.Run());
  EXPECT_TRUE(log.empty());
  iterator.Connect(disconnected);
  EXPECT_TRUE(iterator.Run());
  EXPECT_EQ(log.size(), 4u);
}

// The plain iterator hands a link to OnFile unless OnLink is overridden;
// its handlers are its own overrides.
TEST(DirectoryIterator, LinksReachOnFileByDefault) {
  struct Files : DirectoryIterator {
    bool OnFile(const std::string& path) override {
      files.push_back(fs::path(path).filename().string());
      return true;
    }
    std::vector<std::string> files;
  };
  const TempFolder folder("kelo_iterator");
  Touch(folder / "f");
  fs::create_symlink("f", folder / "link");
  Files iterator;
  iterator.SetRoot(folder.path().string());
  iterator.SetRoot(static_cast<const char*>(nullptr));
  ASSERT_TRUE(iterator.Run());
  std::sort(iterator.files.begin(), iterator.files.end());
  EXPECT_EQ(iterator.files, (std::vector<std::string>{"f", "link"}));
}

}  // namespace
}  // namespace kelo::qmt
