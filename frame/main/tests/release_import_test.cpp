// Which queued import files are taken: only regular files of their own
// below the import folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/sys/testing/temp_folder.h"
#include "frame/main/release_import.h"

namespace kelo::frame {
namespace {

namespace fs = std::filesystem;

TEST(ReleaseImport, OnlyRegularFilesBelowTheImportFolderAreTaken) {
  kelo::sys::testing::TempFolder root("kelo_release_import");
  const fs::path import = root.path() / "import";
  fs::create_directories(import / "sub");
  fs::create_directories(root.path() / "elsewhere");
  std::ofstream(import / "release.xml") << "x";
  std::ofstream(import / "sub" / "deep.xml") << "x";
  std::ofstream(root.path() / "elsewhere" / "secret.xml") << "x";
  fs::create_symlink(root.path() / "elsewhere" / "secret.xml", import / "link.xml");
  fs::create_directory_symlink(root.path() / "elsewhere", import / "linked");
  fs::create_directories(import / "folder.xml");

  struct Case {
    fs::path path;
    bool taken;
  };
  const Case cases[] = {
      {import / "release.xml", true},
      {import / "sub" / "deep.xml", true},
      {import / ".." / "elsewhere" / "secret.xml", false},
      {import / "sub" / ".." / "release.xml", false},
      {root.path() / "elsewhere" / "secret.xml", false},
      {import / "link.xml", false},
      {import / "linked" / "secret.xml", false},
      {import / "folder.xml", false},
      {import / "missing.xml", false},
      {import, false},
      {"import/release.xml", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsRegularFileInside(c.path.string(), import.string()), c.taken) << c.path;
  EXPECT_FALSE(IsRegularFileInside((import / "release.xml").string(), ""));
}

}  // namespace
}  // namespace kelo::frame
