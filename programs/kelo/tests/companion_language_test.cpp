// The companion programs as a user starts them from the build, under a
// German locale, on an installation whose application folder holds no
// catalog of its own: each finds its German catalog where the build (or the
// installation) keeps it and shows a text of it in a window title, read
// from the display as the user sees it. Under an English UTF-8 locale, on
// an installation in the home of a user whose name no single-byte page
// holds, a program finds its folders by their whole names.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <wx/image.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "kits/companion/testing/loop_runner.h"
#include "programs/kelo/tests/accessible_windows.h"
#include "platform/registry/registry.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/sys/testing/wait_for.h"
#include "platform/text/code_page.h"
#include "platform/ui/testing/gui_test_support.h"

extern char** environ;

namespace kelo::main {
namespace {

namespace fs = std::filesystem;
using kelo::sys::testing::RunCommand;
using kelo::sys::testing::WaitFor;

constexpr char kSettingsKey[] = "SOFTWARE\\Quorvane\\KeloAssign plus";
constexpr char kClientKey[] = "SOFTWARE\\Quorvane\\KeloAssign Client";

struct Program {
  const char* name;  // in the build's program folder
  std::vector<std::string> arguments;
  bool data_folder;  // false: the settings name a data folder that does not exist
  std::vector<std::string> answers;  // the titles of the boxes of the start, answered with Return
  const char* title;   // the catalog's German text the title shows
  const char* locale = "de_DE.UTF-8";
  const char* home = "";  // the folder of the test's that holds the installation
  // The window draws its texts itself and has no title: the text is looked
  // for in the names that assistive technology reads.
  bool accessible = false;
};

void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

// Wide, so that a folder's name is stored whole whatever this process's
// page is.
void SetText(HKEY root, const char* key_name, const char16_t* name, const std::string& value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(root, key_name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
  const std::u16string wide = kelo::text::Utf8ToUtf16(value);
  RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                 static_cast<DWORD>((wide.size() + 1) * sizeof(char16_t)));
  RegCloseKey(key);
}

// The names assistive technology reads for the windows of the process.
std::vector<std::string> AccessibleNames(pid_t pid) {
  std::vector<std::string> names;
  testing::ForEachAccessibleWindow(pid, [&](AtspiAccessible*, const std::string& name) { names.push_back(name); });
  return names;
}

class CompanionLanguage : public ::testing::TestWithParam<Program> {
 protected:
  void SetUp() override {
    for (const char* folder : {"registry", "runtime"}) fs::create_directories(root_ / folder);
    for (const char* folder : {"app", "data", "home"}) fs::create_directories(base_ / folder);
    fs::permissions(root_ / "runtime", fs::perms::owner_all);
    const char* shared = std::getenv("KELO_REGISTRY_DIR");
    if (shared != nullptr) shared_registry_ = shared;
    ::setenv("KELO_REGISTRY_DIR", (root_ / "registry").c_str(), 1);
    const std::string data = (base_ / (GetParam().data_folder ? "data" : "no data")).string();
    // The assignment client's controller on loopback, on a port nobody
    // answers: it asks no network for one.
    fs::create_directories(base_ / "data" / "conf");
    std::ofstream(base_ / "data" / "conf" / "vddsclient.ini")
        << "[KVDDS_HOST]\r\nKVDDS_REMOTE=127.0.0.1\r\nKVDDS_LOCAL=127.0.0.1\r\n[KVDDS_SERVICE]\r\nTCP="
        << kelo::controller::testing::FreeLoopbackPort(SOCK_STREAM)
        << "\r\nUDP=" << kelo::controller::testing::FreeLoopbackPort(SOCK_DGRAM) << "\r\n";
    for (const char* key : {kSettingsKey, kClientKey}) {
      SetText(HKEY_LOCAL_MACHINE, key, u"BaseAppPath", (base_ / "app").string());
      SetText(HKEY_LOCAL_MACHINE, key, u"BaseDataPath", data);
    }
  }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (shared_registry_.empty()) {
      ::unsetenv("KELO_REGISTRY_DIR");
    } else {
      ::setenv("KELO_REGISTRY_DIR", shared_registry_.c_str(), 1);
    }
  }

  void Start() {
    if (GetParam().accessible) ASSERT_GE(atspi_init(), 0);
    std::vector<std::string> words = {std::string(KELO_BIN_DIR) + "/" + GetParam().name};
    words.insert(words.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    std::vector<std::string> environment = {std::string("LANG=") + GetParam().locale,
                                            "HOME=" + (base_ / "home").string(),
                                            "XDG_CONFIG_HOME=" + (base_ / "home").string(),
                                            "XDG_RUNTIME_DIR=" + (root_ / "runtime").string(),
                                            "KELO_REGISTRY_DIR=" + (root_ / "registry").string()};
    for (char** variable = environ; *variable != nullptr; ++variable) {
      const std::string text = *variable;
      const std::string name = text.substr(0, text.find('='));
      // The window tests keep assistive technology out, but for the row
      // that reads from it.
      if (GetParam().accessible && (name == "NO_AT_BRIDGE" || name == "GTK_A11Y")) continue;
      if (name != "LANG" && name != "LC_ALL" && name != "LC_CTYPE" && name != "LC_MESSAGES" && name != "HOME" &&
          name != "XDG_CONFIG_HOME" &&
          name != "XDG_RUNTIME_DIR" && name != "KELO_REGISTRY_DIR")
        environment.push_back(text);
    }
    std::vector<char*> argv, envp;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    ASSERT_EQ(posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), envp.data()), 0);
  }

  // Whether a window of the program has the title, or the accessible
  // name, that the row asks for.
  bool Shown() const {
    if (!GetParam().accessible) return !Window(GetParam().title).empty();
    const std::regex pattern(GetParam().title);
    for (const std::string& name : AccessibleNames(pid_))
      if (std::regex_search(name, pattern)) return true;
    return false;
  }

  // The first visible window of the program whose title matches; empty
  // when none does.
  std::string Window(const std::string& pattern) const {
    const std::string found = RunCommand("xdotool search --all --onlyvisible --pid " + std::to_string(pid_) +
                                         " --name " + kelo::sys::testing::Quoted(pattern) + " 2>/dev/null")
                                  .output;
    return found.substr(0, found.find('\n'));
  }

  // What the program shows, for the failure's message.
  std::string Titles() const {
    std::string titles = RunCommand("for w in $(xdotool search --all --onlyvisible --pid " + std::to_string(pid_) +
                                    " 2>/dev/null); do xdotool getwindowname $w; done")
                             .output;
    if (GetParam().accessible)
      for (const std::string& name : AccessibleNames(pid_)) titles += "(accessible) " + name + "\n";
    return titles;
  }

  // Waits for the program's window of that title, answering the boxes of
  // its start, and leaves a screenshot of the display.
  void ExpectWindow(const std::string& shot) {
    // The boxes of the start come in an order of their own.
    const bool shown = WaitFor([&] {
      if (Shown()) return true;
      for (const std::string& answer : GetParam().answers)
        if (const std::string box = Window(answer); !box.empty())
          RunCommand("xdotool windowfocus --sync " + box + " key Return");
      return false;
    });
    EXPECT_TRUE(shown) << "no window named " << GetParam().title << " among:\n" << Titles();
    // A window is named once it is mapped, before it is drawn.
    WaitFor([] {
      const wxImage image = kelo::ui::testing::DisplayImage();
      return image.IsOk() && kelo::ui::testing::CountPixels(image, 0x000000, 0) < image.GetWidth() * image.GetHeight();
    });
    kelo::ui::testing::ScreenshotOfTheDisplay(shot + GetParam().name);
  }

  kelo::sys::testing::TempFolder root_{"companion_language"};
  const fs::path base_ = root_.path() / GetParam().home;
  std::string shared_registry_;
  pid_t pid_ = -1;
};

TEST_P(CompanionLanguage, TheProgramShowsItsGermanCatalog) {
  Start();
  ExpectWindow("companion_language_");
}

INSTANTIATE_TEST_SUITE_P(
    Programs, CompanionLanguage,
    ::testing::Values(
        Program{"orlan", {}, true, {}, "^Quorvane - KeloAssign plus - Sterilgutverwaltung$"},
        Program{"keloassign", {}, true, {"^Verbindungsfehler$", "^Keloassign Error$"},
                "^KeloAssign plus - Zuweisung von Sterilgutchargen zum Patienten"},
        Program{"kelocontroller", {}, false, {}, "^Registrierungsfehler$"},
        Program{"controlleradmin", {}, true, {}, "^Controller-Verwaltung$"},
        Program{"kelolabel", {"DE\x1E" "A\x1E" "B\x1E" "C\x1E" "D\x1E" "2403011200\x1E"}, true, {"^Message$"},
                "^KeloLabel - Einstellungen$"},
        Program{"releasedialog", {"1:none:none:none:de"}, true, {"^Message$"}, "^Kelo Instrumentenfreigabe"},
        Program{"controllerstartup", {"noservice"}, true, {}, "^Controller erfolgreich beendet$", "de_DE.UTF-8", "",
                true}),
    [](const ::testing::TestParamInfo<Program>& info) { return std::string(info.param.name); });

// The same start in the user's own folders, in English.
class CompanionFolders : public CompanionLanguage {};

TEST_P(CompanionFolders, TheProgramFindsItsFoldersByTheirWholeNames) {
  Start();
  ExpectWindow("companion_folders_");
}

INSTANTIATE_TEST_SUITE_P(
    Programs, CompanionFolders,
    ::testing::Values(Program{"keloassign", {}, true, {"^Connection error$", "^Keloassign Error$"},
                              "^KeloAssign plus - Assignment of Sterile Material Batches to the Patient",
                              "en_GB.UTF-8", "Łucja Żółć"},
                      Program{"controlleradmin", {}, true, {}, "^Controller Administration$", "en_GB.UTF-8",
                              "Łucja Żółć"}),
    [](const ::testing::TestParamInfo<Program>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelo::main
