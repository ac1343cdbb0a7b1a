#include "corelib/file_helpers.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "corelib/path_name.h"
#include "corelib/path_parts.h"

namespace fs = std::filesystem;

namespace {

class FileHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("corelib_files_" + std::to_string(::getpid()));
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string At(const std::string& name) { return (root_ / name).string(); }
  fs::path root_;
};

TEST(FileNames, SetExtension) {
  struct Case {
    const char* text;
    const char* extension;
    const char* result;
  } cases[] = {
      {"log", "txt", "log.txt"},          {"log.TXT ", "txt", "log.txt"},
      {"report .vsf. ", ".vsf", "report.vsf"}, {"a.VSF.vsf", ".vsf", "a.vsf"},
      {"keep ", "", "keep "},             {"keep ", nullptr, "keep "},
  };
  for (const Case& c : cases) {
    CString text(c.text);
    CFileHelpers::SetExtension(text, c.extension);
    EXPECT_STREQ(text, c.result) << c.text;
  }
}

TEST(FileNames, AppendPathAndOthers) {
  CString a("c:/data/");
  CFileHelpers::AppendPath(a, "x\\y", '\\');
  EXPECT_STREQ(a, "c:\\data\\x\\y");
  CString b("c:\\data");
  CFileHelpers::AppendPath(b, "", '\\');
  EXPECT_STREQ(b, "c:\\data");
  EXPECT_STREQ(CFileHelpers::MakeFileName("a*b?c:d\\e//f/g"), "abcdef/g");
  EXPECT_STREQ(CFileHelpers::GetFileTitle("c:\\dir\\name.ext"), "name");
  CString r("a.b.c");
  CFileHelpers::RemoveExtension(r);
  EXPECT_STREQ(r, "a.b");
  EXPECT_EQ(CFileHelpers::MakeUniqueFileName(".tmp").GetLength(), 12);
  EXPECT_TRUE(CFileHelpers::IsSamePath("/A/b", "/a/B"));
}

TEST(FileNames, PathNameSplitsUncAndDrivePaths) {
  CPathName unc("\\\\srv\\share\\dir\\f.txt");
  EXPECT_STREQ(unc.GetDrive(), "\\\\srv\\share");
  EXPECT_STREQ(unc.GetFolderPart(), "\\dir\\");
  EXPECT_STREQ(unc.GetName(), "f");
  EXPECT_STREQ(unc.GetExtension(), ".txt");
  EXPECT_TRUE(unc.IsUnc());
  CPathName local("d:\\data\\x.vsf", "other\\y.ini");
  EXPECT_STREQ(local.GetFullPath(), "d:\\data\\y.ini");
  EXPECT_STREQ(local.GetUncPath(), "d:\\data\\y.ini");
  CPathParts parts("c:\\a\\b.c.d");
  EXPECT_STREQ(parts.GetDrive(), "c:");
  EXPECT_STREQ(parts.GetFolder(), "\\a\\");
  EXPECT_STREQ(parts.GetExtension(), ".d");
}

TEST_F(FileHelpersTest, CreateFolderPathMakesFoldersButNoFile) {
  std::string file = At("a\\b\\file.txt");
  EXPECT_TRUE(CFileHelpers::CreateFolderPath(file.c_str(), true));
  EXPECT_TRUE(fs::is_directory(root_ / "a" / "b"));
  EXPECT_FALSE(fs::exists(root_ / "a" / "b" / "file.txt"));
  DWORD error = 0;
  EXPECT_FALSE(CFileHelpers::FileExists(At("none").c_str(), &error));
  EXPECT_EQ(error, 2u);
  EXPECT_TRUE(CFileHelpers::FolderExists(At("a").c_str()));
  EXPECT_TRUE(CFileHelpers::IsMissingOrEmpty(At("none").c_str()));
}

TEST_F(FileHelpersTest, InUseNeverCreatesAndSeesLocks) {
  std::string path = At("probe.bin");
  EXPECT_FALSE(CFileHelpers::IsFileInUse(path.c_str()));
  EXPECT_FALSE(fs::exists(path));
  std::ofstream(path) << "x";
  EXPECT_FALSE(CFileHelpers::IsFileInUse(path.c_str()));
  int fd = ::open(path.c_str(), O_RDWR);
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  ASSERT_EQ(fcntl(fd, F_OFD_SETLK, &lock), 0);
  EXPECT_TRUE(CFileHelpers::IsFileInUse(path.c_str()));
  ::close(fd);
  EXPECT_FALSE(CFileHelpers::IsFileInUse(path.c_str()));
}

TEST_F(FileHelpersTest, TempFileNamesNeverReuseATakenName) {
  ::setenv("TMPDIR", root_.c_str(), 1);
  CPathName first(CPathName::kTempFile), second(CPathName::kTempFile);
  ::unsetenv("TMPDIR");
  EXPECT_NE(first.GetFullPath(), second.GetFullPath());
  EXPECT_EQ(first.GetName()[0], '~');
  EXPECT_TRUE(fs::exists(static_cast<LPCSTR>(first.GetFullPath())));
  EXPECT_TRUE(fs::exists(static_cast<LPCSTR>(second.GetFullPath())));
}

TEST_F(FileHelpersTest, DeleteFolderDeletesFilesOnlyAtTheTop) {
  fs::create_directories(root_ / "d" / "sub");
  std::ofstream(root_ / "d" / "top.txt") << "x";
  std::ofstream(root_ / "d" / "sub" / "deep.txt") << "x";
  fs::permissions(root_ / "d" / "top.txt", fs::perms::owner_read);
  EXPECT_TRUE(CFileHelpers::DeleteFolder(At("d").c_str(), true, true));
  EXPECT_FALSE(fs::exists(root_ / "d" / "top.txt"));
  EXPECT_TRUE(fs::exists(root_ / "d" / "sub" / "deep.txt"));
  CPathName readOnly(At("r.txt").c_str());
  std::ofstream(At("r.txt")) << "x";
  EXPECT_TRUE(readOnly.MakeReadOnly());
  EXPECT_EQ(fs::status(At("r.txt")).permissions() & fs::perms::owner_write, fs::perms::none);
  readOnly.MakeWritable();
  EXPECT_NE(fs::status(At("r.txt")).permissions() & fs::perms::owner_write, fs::perms::none);
}

}  // namespace
