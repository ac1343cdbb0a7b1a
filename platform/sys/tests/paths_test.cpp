/*
 * Checks where the layer puts special folders, the automation socket, module paths and temporary
 * files. Each test runs on the PathsTest fixture, which makes a fresh folder under /tmp and points
 * environment variables into it through SetEnv; TearDown puts the variables back and deletes the
 * folder. Results come back as UTF-16 and are narrowed for comparison with the expected paths.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "platform/sys/clock.h"
#include "platform/sys/last_error.h"
#include "platform/sys/module_path.h"
#include "platform/sys/shell_folders.h"
#include "platform/sys/temp_files.h"

namespace fs = std::filesystem;

namespace {

// Converts unit by unit without decoding, so it holds for ASCII text only; the same goes for
// Widen.
std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }
std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// A scratch folder, and environment variables set for one test.
class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kelo-sys-paths-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  // A saved value of nullopt means the variable was not set before, so it is removed rather than
  // set to an empty string.
  void TearDown() override {
    for (auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    fs::remove_all(root_);
  }
  void SetEnv(const std::string& name, const std::string& value) {
    // Only the first change of a name records the old value. A second SetEnv of the same name in
    // one test would otherwise save the test's own value, and TearDown would restore that.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name.c_str());
      // The text is copied before setenv runs, since setenv may invalidate the pointer that getenv
      // gave.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    setenv(name.c_str(), value.c_str(), 1);
  }

  std::string root_;
  std::map<std::string, std::optional<std::string>> saved_;
};

// The buffer starts zeroed, so a call that fails without writing a path yields an empty string;
// `hr` may be null when the caller needs just the path.
std::string Folder(int csidl, HRESULT* hr = nullptr) {
  WCHAR path[MAX_PATH] = {};
  HRESULT result = SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
  if (hr) *hr = result;
  return Narrow(path);
}

}  // namespace

TEST_F(PathsTest, SpecialFoldersMapToXdgPlaces) {
  SetEnv("HOME", root_ + "/home");
  // The trailing slash must not show up in the result, and the relative XDG_DATA_HOME below must
  // be passed over in favour of $HOME/.local/share.
  SetEnv("XDG_CONFIG_HOME", root_ + "/config/");
  SetEnv("XDG_DATA_HOME", "relative/is/ignored");
  SetEnv("KELO_COMMON_DIR", root_ + "/common");
  fs::create_directories(root_ + "/config");
  // Names the documents folder only. The desktop has no entry here and so falls back to
  // $HOME/Desktop.
  std::ofstream(root_ + "/config/user-dirs.dirs")
      << "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";

  const std::pair<int, std::string> cases[] = {
      {CSIDL_APPDATA, root_ + "/config"},
      {CSIDL_LOCAL_APPDATA, root_ + "/home/.local/share"},
      {CSIDL_PERSONAL, root_ + "/home/Dokumente"},
      {CSIDL_DESKTOP, root_ + "/home/Desktop"},
      {CSIDL_FAVORITES, root_ + "/home/.local/share/Favorites"},
      {CSIDL_COMMON_APPDATA, root_ + "/common"},
  };
  for (const auto& [csidl, expected] : cases) {
    HRESULT hr;
    EXPECT_EQ(Folder(csidl, &hr), expected) << csidl;
    EXPECT_EQ(hr, S_OK);
    // The configuration folder is exempt because the test itself made it above; asking for the
    // others must not create them.
    EXPECT_FALSE(fs::exists(expected) && csidl != CSIDL_APPDATA) << "created without being asked";
  }
  // With CSIDL_FLAG_CREATE added the same path comes back, but now the folder is made, together
  // with its missing parent "home".
  EXPECT_EQ(Folder(CSIDL_PERSONAL | CSIDL_FLAG_CREATE), root_ + "/home/Dokumente");
  EXPECT_TRUE(fs::is_directory(root_ + "/home/Dokumente"));

  HRESULT hr;
  EXPECT_EQ(Folder(0x7777, &hr), "");
  EXPECT_EQ(hr, E_INVALIDARG);
}

// The main program's automation socket and the clients that look for it
// agree through this one path; without a session runtime folder it lies in a
// folder of the user's own, never in one every account shares.
TEST_F(PathsTest, TheAutomationSocketLiesInTheUsersOwnRuntimeFolder) {
  SetEnv("XDG_RUNTIME_DIR", root_);
  EXPECT_EQ(kelo::sys::AutomationSocketPath(), root_ + "/kelo/automation");
  // A plain unsetenv is enough: SetEnv has already recorded the old value, so TearDown still
  // restores it.
  unsetenv("XDG_RUNTIME_DIR");
  const std::string own = "/tmp/kelo-" + std::to_string(getuid());
  EXPECT_EQ(kelo::sys::AutomationSocketPath(), own + "/automation");
  struct stat folder {};
  // lstat does not follow links, so a symbolic link in the folder's place would fail the directory
  // check.
  ASSERT_EQ(lstat(own.c_str(), &folder), 0);
  EXPECT_TRUE(S_ISDIR(folder.st_mode));
  EXPECT_EQ(folder.st_uid, getuid());
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  // A runtime folder open to others is not used.
  SetEnv("XDG_RUNTIME_DIR", root_ + "/open");
  fs::create_directories(root_ + "/open/kelo");
  // Set explicitly because the mode given at creation is cut down by the umask.
  fs::permissions(root_ + "/open/kelo", fs::perms(0777));
  EXPECT_EQ(kelo::sys::AutomationSocketPath(), "");
}

TEST_F(PathsTest, ModuleFileNames) {
  WCHAR path[MAX_PATH] = {};
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::string program = Narrow(path);
  EXPECT_EQ(length, program.size());
  EXPECT_EQ(fs::path(program).filename(), "sys_tests");

  // The address of a function in the library picks out the library's file instead of the
  // program's.
  std::string library = kelo::sys::ModuleFilePath(reinterpret_cast<const void*>(&GetTempPathW));
  EXPECT_EQ(fs::path(library).filename(), "libkelo_sys.so");

  WCHAR small[5] = {};
  // A buffer too small is filled as far as it goes: 5 units hold 4 characters and the zero, and
  // the result is the buffer size, not the length of the text.
  EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 5u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(Narrow(small), program.substr(0, 4));
}

TEST_F(PathsTest, TempPathFollowsTmpdir) {
  SetEnv("TMPDIR", root_);
  WCHAR path[MAX_PATH] = {};
  DWORD length = GetTempPathW(MAX_PATH, path);
  EXPECT_EQ(Narrow(path), root_ + "/");
  // On success the length leaves out the zero: the folder plus one slash. When the buffer is too
  // small, the result counts the zero as well, hence size + 2, and the buffer stays untouched.
  EXPECT_EQ(length, root_.size() + 1);
  WCHAR tiny[2] = {u'x', 0};
  EXPECT_EQ(GetTempPathW(2, tiny), root_.size() + 2) << "the size needed, with the zero";
  EXPECT_EQ(tiny[0], u'x');
}

TEST_F(PathsTest, TempFileNamesNeverOverwriteAnExistingFile) {
  // The first number tried comes from the tick count, so a file of that name
  // can be put in the way.
  kelo::sys::ManualClock clock(0x12ABC, 0);
  kelo::sys::ScopedClockOverride use(clock);
  std::string blocker = root_ + "/~kiABC.TMP";
  std::ofstream(blocker) << "keep me";

  std::set<std::string> names;
  for (int i = 0; i < 3; ++i) {
    WCHAR name[MAX_PATH] = {};
    UINT number = GetTempFileNameW(Widen(root_).c_str(), u"~kilo", 0, name);
    ASSERT_NE(number, 0u);
    EXPECT_NE(number, 0xABCu);
    std::string path = Narrow(name);
    EXPECT_EQ(fs::path(path).parent_path(), root_);
    EXPECT_EQ(fs::path(path).filename().string().substr(0, 3), "~ki");
    // The call leaves an empty file behind, and that file is what claims the name; so the three
    // rounds must give three different names.
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
    names.insert(path);
  }
  EXPECT_EQ(names.size(), 3u);
  std::ifstream in(blocker);
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "keep me");

  // A number given by the caller only builds the name.
  WCHAR name[MAX_PATH] = {};
  // The number is written in hexadecimal without padding: 0x1F after the prefix "~" gives
  // "~1F.TMP". It is returned as given and no file is made.
  EXPECT_EQ(GetTempFileNameW(Widen(root_).c_str(), u"~", 0x1F, name), 0x1Fu);
  EXPECT_EQ(Narrow(name), root_ + "/~1F.TMP");
  EXPECT_FALSE(fs::exists(Narrow(name)));

  // With number 0 a file has to be created, so a missing folder is an error here: result 0 and
  // ERROR_DIRECTORY.
  EXPECT_EQ(GetTempFileNameW(Widen(root_ + "/missing").c_str(), u"~", 0, name), 0u);
  EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
}
