/*
 * Checks how paths and file names are built, split, hashed and carried to disk. The FileNames
 * tests work on text alone, some of them under a replaced clock or code page. The FileHelpersTest
 * tests work on real files below a folder made before and removed after each test. They look at
 * the disk through std::filesystem as well, so a helper is not judged only by another helper's
 * answer. Some hash names are compared with the digest the openssl program prints, so that program
 * has to be installed.
 */
#include "platform/corelib/system/file_helpers.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/corelib/system/path_name.h"
#include "platform/corelib/text/path_parts.h"
#include "platform/sys/clock.h"
#include "platform/sys/testing/pipe_trap.h"
#include "platform/sys/time_zone.h"
#include "platform/text/code_page.h"
#include "platform/text/testing/scoped_ansi_code_page.h"

using kelo::corelib::CPathParts;

namespace fs = std::filesystem;

namespace {

using kelo::corelib::CFileHelpers;
using kelo::corelib::CPathName;

// The process id keeps test processes running side by side apart. Tests within one process reuse
// the same folder name, so each needs TearDown to remove what the one before it left.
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
  // Trailing blanks and dots go before the extension is compared, and the comparison ignores case.
  // "report .vsf. " loses its tail, then its extension and the blank before it, and ends as
  // "report.vsf". Repeated extensions collapse to one. An empty or null extension changes nothing,
  // not even the trailing blank of "keep ".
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
  // The separator passed in replaces the slashes of both parts, and the one already ending the
  // base is not doubled.
  CFileHelpers::AppendPath(a, "x\\y", '\\');
  EXPECT_STREQ(a, "c:\\data\\x\\y");
  CString b("c:\\data");
  // Appending nothing must not leave a separator at the end.
  CFileHelpers::AppendPath(b, "", '\\');
  EXPECT_STREQ(b, "c:\\data");
  // The characters * ? : and the backslash drop out, and so does the double slash, while the
  // single slash stays.
  EXPECT_STREQ(CFileHelpers::MakeFileName("a*b?c:d\\e//f/g"), "abcdef/g");
  EXPECT_STREQ(CFileHelpers::GetFileTitle("c:\\dir\\name.ext"), "name");
  CString r("a.b.c");
  CFileHelpers::RemoveExtension(r);
  EXPECT_STREQ(r, "a.b");
  // Eight hexadecimal digits and the four characters of ".tmp" make 12.
  EXPECT_EQ(CFileHelpers::MakeUniqueFileName(".tmp").GetLength(), 12);
  EXPECT_TRUE(CFileHelpers::IsSamePath("/A/b", "/a/B"));
}

TEST(FileNames, PathNameSplitsUncAndDrivePaths) {
  // For a UNC path the server and share together take the place of the drive, so the folder part
  // starts after them.
  CPathName unc("\\\\srv\\share\\dir\\f.txt");
  EXPECT_STREQ(unc.GetDrive(), "\\\\srv\\share");
  EXPECT_STREQ(unc.GetFolderPart(), "\\dir\\");
  EXPECT_STREQ(unc.GetName(), "f");
  EXPECT_STREQ(unc.GetExtension(), ".txt");
  EXPECT_TRUE(unc.IsUnc());
  // The second argument gives only name and extension: its folder "other" is dropped, and drive
  // and folder come from the first.
  CPathName local("d:\\data\\x.vsf", "other\\y.ini");
  EXPECT_STREQ(local.GetFullPath(), "d:\\data\\y.ini");
  EXPECT_STREQ(local.GetUncPath(), "d:\\data\\y.ini");
  // Only the last dot starts the extension, so "b.c.d" yields ".d".
  CPathParts parts("c:\\a\\b.c.d");
  EXPECT_STREQ(parts.GetDrive(), "c:");
  EXPECT_STREQ(parts.GetFolder(), "\\a\\");
  EXPECT_STREQ(parts.GetExtension(), ".d");
}

TEST_F(FileHelpersTest, CreateFolderPathMakesFoldersButNoFile) {
  // The path mixes the slashes of the test folder with backslashes, and both must act as
  // separators. The true passed below marks the last part as a file name, which is why no
  // "file.txt" folder appears.
  std::string file = At("a\\b\\file.txt");
  EXPECT_TRUE(CFileHelpers::CreateFolderPath(file.c_str(), true));
  EXPECT_TRUE(fs::is_directory(root_ / "a" / "b"));
  EXPECT_FALSE(fs::exists(root_ / "a" / "b" / "file.txt"));
  DWORD error = 0;
  EXPECT_FALSE(CFileHelpers::FileExists(At("none").c_str(), &error));
  // 2 is the Win32 code ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(error, 2u);
  EXPECT_TRUE(CFileHelpers::FolderExists(At("a").c_str()));
  EXPECT_TRUE(CFileHelpers::IsMissingOrEmpty(At("none").c_str()));
}

TEST_F(FileHelpersTest, InUseNeverCreatesAndSeesLocks) {
  std::string path = At("probe.bin");
  // A missing file counts as free, and the probe must not bring it into being.
  EXPECT_FALSE(CFileHelpers::IsFileInUse(path.c_str()));
  EXPECT_FALSE(fs::exists(path));
  std::ofstream(path) << "x";
  EXPECT_FALSE(CFileHelpers::IsFileInUse(path.c_str()));
  int fd = ::open(path.c_str(), O_RDWR);
  // An open-file-description lock belongs to the descriptor, not to the process, so it conflicts
  // with a second open made by this same process. An ordinary POSIX record lock would not, and the
  // probe would see nothing. The zero length covers the whole file.
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  ASSERT_EQ(fcntl(fd, F_OFD_SETLK, &lock), 0);
  EXPECT_TRUE(CFileHelpers::IsFileInUse(path.c_str()));
  ::close(fd);
  EXPECT_FALSE(CFileHelpers::IsFileInUse(path.c_str()));

  // A pipe can never be had, and asking must not wait for a writer.
  const kelo::sys::testing::PipeTrap trap(At("pipe.bin"));
  bool in_use = false;
  EXPECT_TRUE(trap.AnswersPromptly([&] { in_use = CFileHelpers::IsFileInUse(trap.pipe().c_str()); }));
  EXPECT_TRUE(in_use);
}

TEST_F(FileHelpersTest, TempFileNamesNeverReuseATakenName) {
  ::setenv("TMPDIR", root_.c_str(), 1);
  // Each constructor leaves a file on disk, which claims the name, so the second cannot be given
  // the first one's. TMPDIR is set only around this line, which puts both files where TearDown
  // removes them.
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
  // The call reports success although "sub" and its file stay, so true does not mean that the
  // folder is gone. The read-only mark on top.txt must not stop its deletion.
  EXPECT_TRUE(CFileHelpers::DeleteFolder(At("d").c_str(), true, true));
  EXPECT_FALSE(fs::exists(root_ / "d" / "top.txt"));
  EXPECT_TRUE(fs::exists(root_ / "d" / "sub" / "deep.txt"));
  // The object holds a path, so it can be made before the file exists.
  CPathName readOnly(At("r.txt").c_str());
  std::ofstream(At("r.txt")) << "x";
  EXPECT_TRUE(readOnly.MakeReadOnly());
  EXPECT_EQ(fs::status(At("r.txt")).permissions() & fs::perms::owner_write, fs::perms::none);
  readOnly.MakeWritable();
  EXPECT_NE(fs::status(At("r.txt")).permissions() & fs::perms::owner_write, fs::perms::none);
}

// Gives a second opinion on HashName. The text stands in single quotes in a shell command, so it
// must not contain one itself. printf adds no line end, which would change the digest. The result
// is empty when the program cannot be run.
std::string OpensslMd5(const std::string& text) {
  std::string command = "printf '%s' '" + text + "' | openssl dgst -md5 -r 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return std::string();
  char line[128] = {};
  // With -r the digest comes first on the line: 16 bytes as 32 hexadecimal digits.
  std::string digest = std::fgets(line, sizeof line, pipe) ? std::string(line, 32) : std::string();
  ::pclose(pipe);
  // HashName writes capital letters, openssl small ones.
  for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return digest;
}

TEST(FileNames, HashNameIsTheMd5DigestOfTheText) {
  struct Case {
    const char* text;
    bool keepExtension;
    const char* name;
  } cases[] = {
      {"", false, "D41D8CD98F00B204E9800998ECF8427E"},
      {"abc", false, "900150983CD24FB0D6963F7D28E17F72"},
      {"message digest", false, "F96B697D7CB7938D525A2F31AAF161D0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890", false,
       "57EDF4A22BE3C955AC49DA2E2107B67A"},
      {"abc", true, "900150983CD24FB0D6963F7D28E17F72"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(CFileHelpers::HashName(c.text, c.keepExtension), c.name) << c.text;
  // Null gives an empty name, unlike the empty text, which has a digest of its own.
  EXPECT_STREQ(CFileHelpers::HashName(nullptr, false), "");
  const char* path = "c:\\records\\2026\\report.pdf";
  CString hashed = CFileHelpers::HashName(path, true);
  // 32 digits and the four characters of ".pdf".
  EXPECT_EQ(hashed.GetLength(), 36);
  EXPECT_STREQ(hashed.Right(4), ".pdf");
  std::string peer = OpensslMd5("c:/records/report");
  ASSERT_FALSE(peer.empty()) << "openssl is not installed (scripts/packages.txt names it)";
  EXPECT_EQ(std::string(CFileHelpers::HashName("c:/records/report", false)), peer);
}

// A UTF-8 installation names a text as the single-byte installation of its
// language did; a text that page lacks is named by its UTF-8 bytes.
TEST(FileNames, HashNameOfAUtf8InstallationIsThatOfItsLanguagesPage) {
  struct Case {
    UINT page;
    const char* legacy;  // the text in that page
    const char* utf8;
  } cases[] = {
      {1252, "c:\\Praxis M\xFCller\\report.pdf", "c:\\Praxis M\xC3\xBCller\\report.pdf"},
      {1250, "c:\\\xA3\xF3" "d\x9F\\report.pdf", "c:\\\xC5\x81\xC3\xB3" "d\xC5\xBA\\report.pdf"},
  };
  for (const Case& c : cases) {
    // Kept outside the inner block, because the single-byte page must be gone before the UTF-8 one
    // is set.
    CString legacy_name;
    {
      const kelo::text::testing::ScopedAnsiCodePage legacy(c.page);
      legacy_name = CFileHelpers::HashName(c.legacy, true);
    }
    const kelo::text::testing::ScopedAnsiCodePage utf8(CP_UTF8, c.page);
    ASSERT_TRUE(utf8.switched());
    EXPECT_STREQ(CFileHelpers::HashName(c.utf8, true), legacy_name) << c.page;
  }
  const kelo::text::testing::ScopedAnsiCodePage utf8(CP_UTF8, 1252);
  const char* lacking = "\xC5\x81\xC3\xB3" "d\xC5\xBA";  // Łódź, not in 1252
  EXPECT_EQ(std::string(CFileHelpers::HashName(lacking, false)), OpensslMd5(lacking));
}

TEST(FileNames, DateAndUniqueNamesFollowTheClock) {
  SYSTEMTIME local = {2005, 1, 0, 1, 0, 0, 0, 0}, utc{};
  FILETIME epoch{};
  // Names count from local midnight, so the start is converted from local time and the test holds
  // in any time zone. File times count 100 ns steps, hence the factor of 10000000 for a second.
  ASSERT_TRUE(TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc));
  ASSERT_TRUE(SystemTimeToFileTime(&utc, &epoch));
  kelo::sys::ManualClock clock(0, FileTimeToQuad(epoch) + 0x1234ULL * 10000000ULL);
  kelo::sys::ScopedClockOverride useClock(clock);
  EXPECT_STREQ(CFileHelpers::MakeUniqueFileName("tmp"), "00001234.tmp");
  // 0x1234 is 4660 seconds, about 78 minutes after midnight, so the date is still the first of
  // January.
  EXPECT_STREQ(CFileHelpers::MakeDateName(".log"), "20050101.log");
  // 999 ms do not complete a second, so the number stays the same.
  clock.Advance(999);
  EXPECT_STREQ(CFileHelpers::MakeUniqueFileName(nullptr), "00001234");
  // 0x1234 + 0x123456789 = 0x1234579BD: eight digits are a minimum width, and a ninth is not cut
  // off.
  clock.Advance(0x123456789ULL * 1000);
  EXPECT_STREQ(CFileHelpers::MakeUniqueFileName(nullptr), "1234579BD");
}

TEST_F(FileHelpersTest, AnsiNamesReachTheDiskAsUtf8) {
  // "Größe" in the process code page.
  std::string ansi = At("Gr\xF6\xDF" "e.txt");
  // With false the last part becomes a folder too, so "Größe.txt" is a folder here. Its bytes F6
  // and DF must reach the disk as C3 B6 and C3 9F.
  EXPECT_TRUE(CFileHelpers::CreateFolderPath((ansi + "\\sub").c_str(), false));
  EXPECT_TRUE(fs::is_directory(root_ / "Gr\xC3\xB6\xC3\x9F" "e.txt" / "sub"));
  EXPECT_TRUE(CFileHelpers::FolderExists(ansi.c_str()));
}

}  // namespace
