// The folder walk lists in several threads what one thread would list, in
// the same order: nested folders, links to files, no folder links, no
// pipes, unreadable folders counted as errors, and folders too deep to
// list reported once.
#include "views/file_list/core/folder_walk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sys/testing/temp_folder.h"

namespace kelo::views::file_list {
namespace {

namespace fs = std::filesystem;
using kelo::sys::testing::TempFolder;

struct Listing {
  bool whole = false;
  int errors = 0;
  std::vector<std::string> paths;
  std::vector<bool> timed;
  std::vector<std::string> reports;
};

Listing Walk(const fs::path& root, int threads, const std::atomic<bool>& stop) {
  CFolderWalk walk(threads, stop);
  Listing listing;
  walk.SetReport([&](const std::string& line) { listing.reports.push_back(line); });
  listing.whole = walk.Run(
      root.string(), [](const std::string& path) { return path.size() > 4 && path.substr(path.size() - 4) == ".vsf"; },
      [&](const CFolderWalk::File& file) {
        listing.paths.push_back(file.path);
        listing.timed.push_back(file.written.has_value());
      });
  listing.errors = walk.errors();
  return listing;
}

void Touch(const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "x";
}

// Restores an unreadable folder's mode, so the temporary folder can go.
struct ModeGuard {
  fs::path path;
  ~ModeGuard() { ::chmod(path.c_str(), 0700); }
};

TEST(FolderWalk, SeveralThreadsListWhatOneListsInTheSameOrder) {
  TempFolder folder{"folder_walk"};
  TempFolder outside{"folder_walk_outside"};
  // Wide and deep enough that folders wait for a thread and some are
  // listed by the thread that found them.
  for (int year = 0; year < 3; ++year)
    for (int month = 0; month < 12; ++month)
      for (int day = 0; day < 6; ++day)
        Touch(folder / std::to_string(2020 + year) / std::to_string(month) / std::to_string(day) /
              ("r" + std::to_string(day) + ".vsf"));
  Touch(folder / "notes.txt");
  Touch(outside / "linked.vsf");
  Touch(outside / "deeper/hidden.vsf");
  fs::create_symlink(outside / "linked.vsf", folder / "2021/link.vsf");
  fs::create_directory_symlink(outside / "deeper", folder / "2021/folder_link");
  ASSERT_EQ(::mkfifo((folder / "2022/pipe.vsf").c_str(), 0600), 0);
  fs::create_directories(folder / "2020/closed");
  Touch(folder / "2020/closed/inside.vsf");
  ASSERT_EQ(::chmod((folder / "2020/closed").c_str(), 0), 0);
  ModeGuard restore{folder / "2020/closed"};

  const std::atomic<bool> go{false};
  const Listing one = Walk(folder.path(), 1, go);
  ASSERT_TRUE(one.whole);
  // The records, the notes, both links (a link is handed over as it is; the
  // scan passes over names of other types), and the closed folder's record
  // where the walk may read it anyway (as root).
  EXPECT_EQ(one.paths.size(), 3u * 12 * 6 + 3 + (one.errors == 0 ? 1u : 0u));
  for (const std::string& path : one.paths) {
    EXPECT_EQ(path.find("hidden"), std::string::npos) << path;
    EXPECT_EQ(path.find("pipe"), std::string::npos) << path;
  }
  EXPECT_NE(std::find(one.paths.begin(), one.paths.end(), (folder / "2021/link.vsf").string()), one.paths.end());
  for (int threads : {2, 4, 8}) {
    const Listing many = Walk(folder.path(), threads, go);
    EXPECT_TRUE(many.whole);
    EXPECT_EQ(many.paths, one.paths) << threads;
    EXPECT_EQ(many.timed, one.timed) << threads;
    EXPECT_EQ(many.errors, one.errors) << threads;
  }
}

TEST(FolderWalk, AMissingRootIsAnErrorAndAStopEndsTheWalk) {
  TempFolder folder{"folder_walk_stop"};
  const std::atomic<bool> go{false};
  const Listing missing = Walk(folder / "gone", 4, go);
  EXPECT_TRUE(missing.whole);
  EXPECT_EQ(missing.errors, 1);
  EXPECT_TRUE(missing.paths.empty());

  for (int i = 0; i < 50; ++i) Touch(folder / std::to_string(i) / "r.vsf");
  const std::atomic<bool> stopped{true};
  const Listing stop = Walk(folder.path(), 4, stopped);
  EXPECT_FALSE(stop.whole);
  EXPECT_TRUE(stop.paths.empty());
}

TEST(FolderWalk, FoldersTooDeepToListAreReportedOnceAWalk) {
  TempFolder folder{"folder_walk_deep"};
  // Two branches down to the deepest folder listed, each with a record
  // there and two more in the folders below it.
  fs::path deepest[2];
  for (int branch = 0; branch < 2; ++branch) {
    deepest[branch] = folder.path() / ("b" + std::to_string(branch));
    for (int level = 1; level < CFolderWalk::kMaxDepth; ++level) deepest[branch] /= "d";
    Touch(deepest[branch] / "kept.vsf");
    Touch(deepest[branch] / "x" / "lost.vsf");
    Touch(deepest[branch] / "x" / "y" / "lost.vsf");
  }
  Touch(folder / "b0" / "shallow.vsf");
  const std::atomic<bool> go{false};
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    const Listing listing = Walk(folder.path(), threads, go);
    ASSERT_TRUE(listing.whole);
    EXPECT_EQ(listing.errors, 0);
    std::vector<std::string> listed = listing.paths;
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{(deepest[0] / "kept.vsf").string(),
                                                (folder / "b0" / "shallow.vsf").string(),
                                                (deepest[1] / "kept.vsf").string()}));
    ASSERT_EQ(listing.reports.size(), 1u);
    EXPECT_NE(listing.reports[0].find("2 folder(s)"), std::string::npos) << listing.reports[0];
    EXPECT_NE(listing.reports[0].find((deepest[0] / "x").string()), std::string::npos) << listing.reports[0];
  }

  fs::remove_all(deepest[0] / "x");
  fs::remove_all(deepest[1] / "x");
  EXPECT_TRUE(Walk(folder.path(), 4, go).reports.empty());
}

}  // namespace
}  // namespace kelo::views::file_list
