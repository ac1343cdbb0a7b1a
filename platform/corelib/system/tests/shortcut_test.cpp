#include "platform/corelib/system/shortcut.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/winerror.h"
#include "platform/sys/shell_folders.h"

namespace fs = std::filesystem;

namespace {

using kelo::corelib::CShortcut;

class ShortcutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("corelib_shortcut_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "links");
    folder_ = (root_ / "links").string() + "/";
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string Target(const std::string& name) {
    fs::path path = root_ / name;
    std::ofstream(path) << "x";
    return path.string();
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The desktop environment's own checker accepts the entry.
  static bool Valid(const fs::path& path) {
    std::string command = "desktop-file-validate '" + path.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
  }

  fs::path root_;
  std::string folder_;
};

TEST_F(ShortcutTest, CreatedShortcutsResolveToTargetAndDescription) {
  struct Case {
    const char* name;
    const char* file;
    const char* arguments;
    const char* description;
    const char* icon;
    const char* type;
  };
  const Case cases[] = {
      {"record", "Cycle 0815.vsf", "", "Record of cycle 815", "", "Type=Link"},
      {"odd name", "100% a$b\"c`d.vsf", "", "Tabs\tand\\slashes", "/usr/share/icon.png",
       "Type=Link"},
      {"program", "kelo run", "-lang eng 50%", "Starts Kelo", "", "Type=Application"},
      // A line break in a text must not become a key of its own.
      {"smuggled", "a.vsf", "", "first\nExec=/bin/false", "", "Type=Link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string target = Target(c.file);
    CShortcut shortcut;
    shortcut.SetArguments(c.arguments);
    ASSERT_TRUE(shortcut.Create(target.c_str(), c.name, folder_.c_str(), c.description, c.icon, 3));
    EXPECT_TRUE(shortcut.Exists(c.name, folder_.c_str()));
    fs::path file = root_ / "links" / (std::string(c.name) + ".desktop");
    std::string content = Read(file);
    EXPECT_NE(content.find(std::string("\n") + c.type + "\n"), std::string::npos) << content;
    EXPECT_EQ(content.find("\nExec=/bin/false"), std::string::npos) << content;
    EXPECT_EQ(content.find("Icon=") != std::string::npos, *c.icon != '\0');
    EXPECT_TRUE(Valid(file)) << content;

    CString resolved, description;
    EXPECT_EQ(shortcut.ResolveByName(c.name, folder_.c_str(), nullptr, resolved, description),
              S_OK);
    EXPECT_EQ(std::string(resolved), target);
    EXPECT_STREQ(description, c.description);
  }
}

TEST_F(ShortcutTest, FolderIsTakenAsGivenAndDeleteReportsWhatItDid) {
  std::string target = Target("a.vsf");
  CShortcut shortcut;
  std::string bare = (root_ / "links").string();  // no trailing separator
  ASSERT_TRUE(shortcut.Create(target.c_str(), "x", bare.c_str(), "", "", 0));
  EXPECT_TRUE(fs::exists(root_ / "linksx.desktop"));
  EXPECT_FALSE(shortcut.Create(target.c_str(), "x", (root_ / "missing/").c_str(), "", "", 0));

  EXPECT_FALSE(shortcut.Delete("none", folder_.c_str()));
  ASSERT_TRUE(shortcut.Create(target.c_str(), "y", folder_.c_str(), "", "", 0));
  EXPECT_TRUE(shortcut.Delete("y", folder_.c_str()));
  EXPECT_FALSE(shortcut.Exists("y", folder_.c_str()));
}

TEST_F(ShortcutTest, ResolveFailuresLeaveTheOutTexts) {
  std::ofstream(root_ / "links" / "plain.desktop") << "[Other]\nURL=file:///etc/hosts\n";
  std::ofstream(root_ / "links" / "web.desktop") << "[Desktop Entry]\nType=Link\nURL=https://x/\n";
  struct Case {
    const char* name;
    HRESULT result;
  };
  const Case cases[] = {
      {nullptr, E_FAIL},
      {"missing", HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
      {"plain", E_FAIL},
      {"web", E_FAIL},
  };
  CShortcut shortcut;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "(null)");
    CString target("kept"), description("kept");
    EXPECT_EQ(shortcut.ResolveByName(c.name, folder_.c_str(), nullptr, target, description),
              c.result);
    EXPECT_STREQ(target, "kept");
    EXPECT_STREQ(description, "kept");
  }
  CString target, description;
  EXPECT_EQ(shortcut.Resolve(nullptr, nullptr, target, description), E_FAIL);
}

TEST_F(ShortcutTest, SpecialFoldersAndLongPaths) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  std::string previous = saved ? saved : "";
  ::setenv("XDG_DATA_HOME", root_.c_str(), 1);
  CString folder;
  ASSERT_TRUE(CShortcut::GetSpecialFolderPath(CSIDL_LOCAL_APPDATA, folder));
  EXPECT_EQ(std::string(folder), root_.string() + "/");
  std::string target = Target("b.vsf");
  CShortcut shortcut;
  EXPECT_TRUE(shortcut.CreateInSpecialFolder(target.c_str(), "s", CSIDL_LOCAL_APPDATA, "d", "", 0));
  EXPECT_TRUE(shortcut.ExistsInSpecialFolder("s", CSIDL_LOCAL_APPDATA));
  CString resolved, description;
  EXPECT_EQ(shortcut.ResolveInSpecialFolder("s", CSIDL_LOCAL_APPDATA, nullptr, resolved,
                                            description),
            S_OK);
  EXPECT_EQ(std::string(resolved), target);
  EXPECT_TRUE(shortcut.DeleteFromSpecialFolder("s", CSIDL_LOCAL_APPDATA));
  EXPECT_FALSE(CShortcut::GetSpecialFolderPath(0x7F, folder));
  if (saved) ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");

  struct Case {
    std::string path;
    const char* expected;  // null: unchanged
  };
  const Case cases[] = {
      {target, target.c_str()},
      {root_.string(), root_.c_str()},
      {"", nullptr},
      {(root_ / "none").string(), nullptr},
      {"/", ""},
      {root_.string() + "/", ""},
      {".", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    CString longPath("before");
    int length = CShortcut::ExpandLongPath(c.path.c_str(), longPath);
    EXPECT_STREQ(longPath, c.expected ? c.expected : "before");
    EXPECT_EQ(length, longPath.GetLength());
  }
}

}  // namespace
