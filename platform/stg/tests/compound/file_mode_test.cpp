// Who may reach a compound file the store makes: its owner alone, and its
// group too in a folder shared with a group (set-group-id); never anybody
// else, even under a mask that lets them read (what the mask takes away
// stays away). A file that is there keeps its mode.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/stg/compound_file.h"
#include "platform/stg/tests/compound/test_files.h"
#include "platform/sys/testing/new_file_mode_cases.h"
#include "platform/sys/testing/open_to_others.h"

namespace kelo::stg::testing {
namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

TEST(FileMode, ANewFileIsItsOwnersAndItsGroupsOnlyInAFolderSharedWithTheGroup) {
  const kelo::sys::testing::ScopedMask open_mask(002);
  ScratchDir dir;
  for (const kelo::sys::testing::NewFileModeCase& c : kelo::sys::testing::kNewFileModeCases) {
    SCOPED_TRACE(c.folder);
    const std::string path = (kelo::sys::testing::MakeCaseFolder(dir.Path(""), c) / "a.cfb").string();
    const std::u16string wide(path.begin(), path.end());
    CComPtr<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(wide.c_str(), kRW | STGM_CREATE, 0, &root), S_OK);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    root = nullptr;
    EXPECT_EQ(ModeOf(path), c.file_mode);
    // Made anew over a file that is there, the file keeps the mode it had.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(StgCreateDocfile(wide.c_str(), kRW | STGM_CREATE, 0, &root), S_OK);
    root = nullptr;
    EXPECT_EQ(ModeOf(path), 0640u);
  }
}

}  // namespace
}  // namespace kelo::stg::testing
