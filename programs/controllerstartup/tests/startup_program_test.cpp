#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "kits/companion/service/controller_startup.h"
#include "platform/registry/registry.h"
#include "platform/text/code_page.h"
#include "platform/sys/testing/open_to_others.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller_admin {
namespace {

using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;

// A registry and data folder of the test's own, handed to the program by
// its environment.
class Installation {
 public:
  // The folders lie in `home` of the test's folder, when named.
  explicit Installation(bool with_key, const std::string& home = "") : base_(folder_.path() / home) {
    std::filesystem::create_directories(base_ / "data");
    registry_ = (folder_ / "registry").string();
    const char* previous = std::getenv("KELO_REGISTRY_DIR");
    const std::string kept = previous != nullptr ? previous : "";
    ::setenv("KELO_REGISTRY_DIR", registry_.c_str(), 1);
    if (with_key) WriteKey();
    if (previous != nullptr) ::setenv("KELO_REGISTRY_DIR", kept.c_str(), 1); else ::unsetenv("KELO_REGISTRY_DIR");
  }

  // Without a display, as the controller's service runs it at its end;
  // in the locale named, else in the test's.
  kelo::sys::testing::CommandResult Run(const std::string& arguments, const std::string& locale = "") const {
    const std::string language = locale.empty() ? "" : "-u LC_ALL -u LC_CTYPE LANG=" + Quoted(locale) + " ";
    return RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + language + "KELO_REGISTRY_DIR=" + Quoted(registry_) +
                      " " + Quoted(CONTROLLER_STARTUP) + " " + arguments + " 2>&1");
  }

  std::filesystem::path root() const { return folder_.path(); }
  std::string Log() const {
    std::ifstream log(base_ / "data" / "svr.log", std::ios::binary);
    return {std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
  }

 private:
  void WriteKey() {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kelo::controller::kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // Wide, so that the folders' names are stored whole whatever this
    // process's page is.
    for (const auto& [name, value] : {std::pair<const char16_t*, std::string>{u"BaseAppPath", base_.string()},
                                      {u"BaseDataPath", (base_ / "data").string()}}) {
      const std::u16string wide = kelo::text::Utf8ToUtf16(value);
      RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                     static_cast<DWORD>((wide.size() + 1) * sizeof(char16_t)));
    }
    RegCloseKey(key);
  }

  kelo::sys::testing::TempFolder folder_{"controller_startup"};
  std::filesystem::path base_;
  std::string registry_;
};

TEST(StartupProgramTest, WithoutDisplayTheOutcomeIsLoggedAndTheProgramEnds) {
  const Installation installation(true);
  struct Case {
    const char* arguments;
    int status;
    const char* logged;
  };
  const Case cases[] = {
      {"noservice", 0, ": Controller successfully terminated\r\n"},
      {"", 1, ": Too few arguments (-2)\r\n"},
      {"hello", 1, ": Unknown command (-1)\r\n"},
  };
  for (const Case& c : cases) {
    const std::string before = installation.Log();
    const auto run = installation.Run(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments << run.output;
    const std::string added = installation.Log().substr(before.size());
    EXPECT_NE(added.find(c.logged), std::string::npos) << added;
  }
}

// Started under an open file mode mask, the program leaves nothing it
// makes (the controller's log) to other accounts.
TEST(StartupProgramTest, UnderAnOpenMaskItLeavesNothingToOthers) {
  std::optional<Installation> installation;
  {
    // What the test makes for the program is closed before the program starts.
    kelo::sys::testing::ScopedMask closed(077);
    installation.emplace(true);
  }
  kelo::sys::testing::ScopedMask open(022);
  EXPECT_EQ(installation->Run("noservice").status, 0);
  EXPECT_NE(installation->Log(), "");
  EXPECT_EQ(kelo::sys::testing::OpenToOthers(installation->root()), "");
}

// An installation in the home of a user whose name has letters of several
// single-byte pages, started on a UTF-8 desktop: the program finds its
// folders by their whole names and logs the outcome there.
TEST(StartupProgramTest, FindsItsFoldersWhateverScriptTheirNamesAreIn) {
  for (const char* home : {"Łucja Żółć", "Praxis Ωmega Łódź"}) {
    const Installation installation(true, home);
    const auto run = installation.Run("noservice", "en_GB.UTF-8");
    EXPECT_EQ(run.status, 0) << home << run.output;
    EXPECT_NE(installation.Log().find(": Controller successfully terminated\r\n"), std::string::npos) << home;
  }
}

TEST(StartupProgramTest, WithoutProgramFolderItEndsSilently) {
  const Installation installation(false);
  const auto run = installation.Run("stop");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(installation.Log(), "");
}

}  // namespace
}  // namespace kelo::controller_admin
