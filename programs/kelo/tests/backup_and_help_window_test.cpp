// The backup and help as a user reaches them in the built program, on a
// display with a window manager: the backup switched on in the settings
// appears in the Extras menu at once, whatever window is active, and its
// wizard goes on with Enter and takes the folder the desktop's chooser
// gives; help opened again and again leaves no ended opener behind. The
// checks look from outside the program: the window manager's stacking,
// what assistive technology reads of the windows, the files that come out
// and the program's children.
#include <gtest/gtest.h>
#include <atspi/atspi.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/app/message_ids.h"
#include "kits/companion/launcher/testing/defunct_children.h"
#include "programs/kelo/tests/first_start_profile.h"
#include "platform/sys/testing/run_command.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::main {
namespace {

namespace fs = std::filesystem;
using kelo::app::testing::DefunctChildren;
using kelo::ui::testing::CountPixels;
using kelo::ui::testing::WaitUntil;
using testing::AccessibleTexts;
using testing::kBackupCommand;
using testing::kBackupTitle;
using testing::kExtrasMenu;
using testing::kOptionsCommand;
using testing::kSettingsTitle;
using testing::kStepBound;
using testing::kUsersWizardTitle;

// The texts the windows are found by besides the first start's, as the
// language's bundle gives them: the settings' backup switch on their page
// System, the backup wizard's first two pages' titles and its folder
// chooser, and the set-up assistant that follows a first start left.
constexpr UINT kBackupSwitch = 2545;
constexpr UINT kWelcomeTitle = 1601;
constexpr UINT kSelectionTitle = 1606;
constexpr UINT kFolderTitle = 1614;
constexpr UINT kBrowse = 1616;
constexpr UINT kChooserTitle = 1002;
constexpr UINT kAssistantTitle = 4213;
// The menus and commands chosen by the keys the language marks: Archive,
// Records; the settings' OK and the wizard's Next and Finish.
constexpr UINT kArchiveMenu = 160;
constexpr UINT kRecordsCommand = 32835;
constexpr UINT kSheetOk = 8001;
constexpr UINT kNext = 8004;
constexpr UINT kFinish = 8005;

// The settings' page System in their tree.
wxPoint SystemPage() { return wxPoint(83, 106); }

bool HasStates(AtspiAccessible* object, std::initializer_list<AtspiStateType> wanted) {
  AtspiStateSet* states = atspi_accessible_get_state_set(object);
  bool held = states != nullptr;
  for (AtspiStateType state : wanted) held = held && atspi_state_set_contains(states, state);
  if (states) g_object_unref(states);
  return held;
}

// An object that stands on the screen in the program's windows as
// assistive technology reads them, found by its role and its name (any,
// when empty), with a reference of its own; null when there is none.
AtspiAccessible* FindAccessible(AtspiAccessible* node, AtspiRole role, const std::string& name, int depth = 0) {
  if (node == nullptr || depth > 24) return nullptr;
  gchar* own = atspi_accessible_get_name(node, nullptr);
  const bool found = own && (name.empty() || name == own) && atspi_accessible_get_role(node, nullptr) == role &&
                     HasStates(node, {ATSPI_STATE_SHOWING});
  g_free(own);
  if (found) return static_cast<AtspiAccessible*>(g_object_ref(node));
  AtspiAccessible* match = nullptr;
  for (gint index = 0; !match && index < atspi_accessible_get_child_count(node, nullptr); ++index) {
    AtspiAccessible* child = atspi_accessible_get_child_at_index(node, index, nullptr);
    match = FindAccessible(child, role, name, depth + 1);
    if (child != nullptr) g_object_unref(child);
  }
  return match;
}

std::optional<wxRect> ScreenPlace(AtspiAccessible* object) {
  std::optional<wxRect> place;
  if (AtspiComponent* component = atspi_accessible_get_component_iface(object)) {
    if (AtspiRect* extents = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, nullptr)) {
      if (extents->width > 0 && extents->height > 0) place = wxRect(extents->x, extents->y, extents->width, extents->height);
      g_free(extents);
    }
    g_object_unref(component);
  }
  return place;
}

// The desktop's list of the files it used lately (its recently-used.xbel),
// naming one.
std::string RecentlyUsed(const fs::path& file) {
  const std::string when = "2027-01-01T10:00:00Z";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<xbel version=\"1.0\" xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\" "
         "xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">\n<bookmark href=\"file://" +
         file.string() + "\" added=\"" + when + "\" modified=\"" + when + "\" visited=\"" + when +
         "\"><info><metadata owner=\"http://freedesktop.org\"><mime:mime-type type=\"text/plain\"/>"
         "<bookmark:applications><bookmark:application name=\"kelo\" exec=\"&apos;kelo %u&apos;\" modified=\"" +
         when + "\" count=\"1\"/></bookmark:applications></metadata></info></bookmark>\n</xbel>\n";
}

class BackupAndHelp : public testing::FirstStartProfile {
 protected:
  BackupAndHelp()
      : FirstStartProfile("eng", "en_GB.UTF-8", "backup-and-help-", "first-start", testing::kPractice) {}

  Window WaitDialog(pid_t kelo, UINT title) const {
    Window dialog = 0;
    WaitUntil([&] { return (dialog = DialogTitled(kelo, texts_.Text(title))) != 0; }, kStepBound);
    return dialog;
  }
  bool WaitAlone(pid_t kelo) const {
    return WaitUntil([&] {
      const std::vector<Window> own = desktop_.Of(kelo);
      return own.size() == 1 && desktop_.Active() == own.back();
    }, kStepBound);
  }
  // What the answer makes of the object of the process's windows that
  // assistive technology reads by that role and name, once it is there.
  template <class Value>
  std::optional<Value> Ask(pid_t kelo, AtspiRole role, const std::string& name,
                           const std::function<std::optional<Value>(AtspiAccessible*)>& answer) const {
    std::optional<Value> answered;
    WaitUntil([&] {
      testing::ForEachAccessibleWindow(kelo, [&](AtspiAccessible* window, const std::string&) {
        if (answered) return;
        if (AtspiAccessible* object = FindAccessible(window, role, name)) {
          answered = answer(object);
          g_object_unref(object);
        }
      });
      return answered.has_value();
    }, kStepBound);
    return answered;
  }
  std::optional<wxRect> PlaceOf(pid_t kelo, AtspiRole role, const std::string& name) const {
    return Ask<wxRect>(kelo, role, name, ScreenPlace);
  }
  // Whether the box of that name is ticked: none when there is no such box.
  std::optional<bool> Ticked(pid_t kelo, const std::string& name) const {
    return Ask<bool>(kelo, ATSPI_ROLE_CHECK_BOX, name,
                     [](AtspiAccessible* box) { return HasStates(box, {ATSPI_STATE_CHECKED}); });
  }
  // Whether the object stands on the screen and takes input.
  std::optional<bool> Usable(pid_t kelo, AtspiRole role, const std::string& name) const {
    return Ask<bool>(kelo, role, name, [](AtspiAccessible* object) {
      return HasStates(object, {ATSPI_STATE_SHOWING, ATSPI_STATE_SENSITIVE});
    });
  }
  // The number of menus of the main window's bar.
  std::optional<int> MenuTitles(pid_t kelo) const {
    return Ask<int>(kelo, ATSPI_ROLE_MENU_BAR, "", [](AtspiAccessible* bar) -> std::optional<int> {
      return atspi_accessible_get_child_count(bar, nullptr);
    });
  }
  // A click in the middle of the object of the process's windows that
  // assistive technology reads by that role and name, once it is there.
  bool ClickNamed(pid_t kelo, AtspiRole role, const std::string& name) const {
    const std::optional<wxRect> place = PlaceOf(kelo, role, name);
    if (!place) return false;
    const wxPoint middle(place->x + place->width / 2, place->y + place->height / 2);
    return kelo::sys::testing::RunCommand("xdotool mousemove " + std::to_string(middle.x) + " " +
                                          std::to_string(middle.y) + " click 1")
               .status == 0;
  }
  // A button's label as assistive technology reads it: without the mark
  // of its key.
  std::string Label(UINT id) const {
    std::string label = texts_.Text(id);
    label.erase(std::remove(label.begin(), label.end(), '&'), label.end());
    return label;
  }
  // The wizard's page shows the title.
  bool WaitPage(pid_t kelo, UINT title) const {
    return WaitUntil([&] {
      return AccessibleTexts(kelo, texts_.Text(kBackupTitle)).find(texts_.Text(title) + "\n") != std::string::npos;
    }, kStepBound);
  }

};

// The new administrator opens the records' list, whose window has a menu
// bar of its own, and switches the backup on in the settings: without a
// restart, Extras offers Backup... there. The wizard's first page goes on
// with Enter; Browse... opens the desktop's chooser on the folder the field
// names, where the path the user types is taken into the field; Enter runs
// the backup into that folder.
TEST_F(BackupAndHelp, TheBackupSwitchedOnIsInTheMenuAtOnceAndItsWizardTakesEnterAndTheChosenFolder) {
  // The desktop has a file it used lately, as a desktop in use has: its
  // chooser offers such files first where it is given no folder to open on.
  ASSERT_NO_FATAL_FAILURE(StandOnTheFirstStartsProfile());
  const fs::path used = root() / "files" / "used.txt";
  std::ofstream(used) << "used";
  std::ofstream(root() / "data" / "recently-used.xbel") << RecentlyUsed(used);
  // The program started again, its windows read by assistive technology.
  ASSERT_GE(atspi_init(), 0);
  accessible_ = true;
  const pid_t kelo = Restart();
  ASSERT_GT(kelo, 0);
  const Window main_window = MainWindow(kelo);
  Keep(main_window, "ready");
  const std::optional<int> main_titles = MenuTitles(kelo);
  ASSERT_TRUE(main_titles);
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(kArchiveMenu, kRecordsCommand));

  // The list's window has a bar of its own, with a menu more (Window).
  ASSERT_TRUE(WaitUntil([&] { return MenuTitles(kelo) == *main_titles + 1; }, kStepBound))
      << "no records' list among the documents";
  Keep(main_window, "records-list");

  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(kExtrasMenu, kOptionsCommand));
  ASSERT_NO_FATAL_FAILURE(LogInChangingThePassword(kelo, "first-log-in"));
  const Window settings = WaitDialog(kelo, kSettingsTitle);
  ASSERT_NE(settings, 0u) << Describe(kelo);
  ASSERT_TRUE(testing::ClickIn(settings, SystemPage().x, SystemPage().y));
  ASSERT_EQ(Ticked(kelo, texts_.Text(kBackupSwitch)), false) << Describe(kelo);
  ASSERT_TRUE(ClickNamed(kelo, ATSPI_ROLE_CHECK_BOX, texts_.Text(kBackupSwitch)));
  ASSERT_TRUE(WaitUntil([&] { return Ticked(kelo, texts_.Text(kBackupSwitch)) == true; }, kStepBound));
  Keep(settings, "settings");
  ASSERT_TRUE(ClickNamed(kelo, ATSPI_ROLE_PUSH_BUTTON, Label(kSheetOk)));
  ASSERT_TRUE(WaitAlone(kelo)) << Describe(kelo);

  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(kExtrasMenu, kBackupCommand));
  const Window wizard = WaitDialog(kelo, kBackupTitle);
  ASSERT_NE(wizard, 0u) << "no Backup... in the menu\n" << Describe(kelo);
  ASSERT_TRUE(WaitPage(kelo, kWelcomeTitle));
  Keep(wizard, "welcome");
  ASSERT_TRUE(WaitUntil([&] { return desktop_.Active() == wizard; }, kStepBound));
  ASSERT_TRUE(testing::PressKeys("Return"));
  ASSERT_TRUE(WaitPage(kelo, kSelectionTitle)) << "Enter does not go on from the first page";
  Keep(wizard, "selection");
  ASSERT_TRUE(ClickNamed(kelo, ATSPI_ROLE_PUSH_BUTTON, Label(kNext)));
  ASSERT_TRUE(WaitPage(kelo, kFolderTitle));
  Keep(wizard, "folder");

  // The field names a folder to be made in one that is there: the chooser
  // opens on the one that is there, which Open would take as it stands.
  const fs::path backups = root() / "backups";
  fs::create_directories(backups);
  ASSERT_TRUE(ClickNamed(kelo, ATSPI_ROLE_TEXT, ""));
  ASSERT_TRUE(testing::TypeText((backups / "2027").string()));
  ASSERT_TRUE(ClickNamed(kelo, ATSPI_ROLE_PUSH_BUTTON, Label(kBrowse)));
  Window chooser = 0;
  ASSERT_TRUE(WaitUntil([&] {
    chooser = DialogTitled(kelo, texts_.Text(kChooserTitle));
    return chooser != 0 && desktop_.Active() == chooser;
  }, kStepBound)) << Describe(kelo);
  Keep(chooser, "chooser");
  // The desktop's own word for its button.
  EXPECT_EQ(Usable(kelo, ATSPI_ROLE_PUSH_BUTTON, "Open"), true) << "the chooser opens on no folder";
  EXPECT_NE(AccessibleTexts(kelo, texts_.Text(kChooserTitle)).find("\nbackups\n"), std::string::npos)
      << AccessibleTexts(kelo, texts_.Text(kChooserTitle));
  // The user types the folder's path, as the desktop's chooser takes it.
  ASSERT_TRUE(testing::TypeText(backups.string()));
  Keep(chooser, "chooser-typed");
  ASSERT_TRUE(testing::PressKeys("Return"));
  ASSERT_TRUE(WaitUntil([&] { return DialogTitled(kelo, texts_.Text(kChooserTitle)) == 0; }, kStepBound))
      << "the chooser takes no typed path";
  EXPECT_TRUE(WaitUntil([&] {
    return AccessibleTexts(kelo, texts_.Text(kBackupTitle)).find(backups.string() + "\n") != std::string::npos;
  }, kStepBound)) << AccessibleTexts(kelo, texts_.Text(kBackupTitle));
  Keep(wizard, "folder-chosen");
  // Enter in the field runs the backup into that folder.
  ASSERT_TRUE(testing::PressKeys("Return"));
  ASSERT_TRUE(WaitUntil([&] { return Usable(kelo, ATSPI_ROLE_PUSH_BUTTON, Label(kFinish)) == true; }, kStepBound))
      << "the run does not end";
  Keep(wizard, "finished");
  ASSERT_TRUE(ClickNamed(kelo, ATSPI_ROLE_PUSH_BUTTON, Label(kFinish)));
  EXPECT_TRUE(WaitAlone(kelo)) << Describe(kelo);
  std::vector<fs::path> archives;
  for (const auto& entry : fs::directory_iterator(backups)) archives.push_back(entry.path());
  ASSERT_EQ(archives.size(), 1u);
  EXPECT_TRUE(fs::is_regular_file(archives.front() / "Kelo.vus"));
  EndProgram(kelo);
}

// Help opens the guide through the desktop's opener, which hands it on and
// ends at once: after three help starts the program keeps no ended child.
TEST_F(BackupAndHelp, EachHelpStartsAnOpenerThatIsReapedWhenItEnds) {
  const fs::path opened = root() / "opened";
  const fs::path opener = root() / "opener" / "xdg-open";
  fs::create_directories(opener.parent_path());
  std::ofstream(opener) << "#!/bin/sh\necho \"$1\" >> " << kelo::sys::testing::Quoted(opened.string()) << "\n";
  fs::permissions(opener, fs::perms::owner_all);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (opener.parent_path().string() + ":" + path).c_str(), 1);
  const pid_t kelo = Spawn({bin("kelo")}, "kelo.log");
  setenv("PATH", path.c_str(), 1);
  ASSERT_GT(kelo, 0);
  // The first start's company page and the set-up assistant after it are
  // left with Escape: help needs no company. The company page opens with
  // its first row's editor, which the first Escape leaves.
  const std::pair<UINT, const char*> pages[] = {{kUsersWizardTitle, "Escape Escape"}, {kAssistantTitle, "Escape"}};
  for (const auto& page : pages) {
    ASSERT_TRUE(WaitUntil([&] {
      const Window dialog = DialogTitled(kelo, texts_.Text(page.first));
      return dialog != 0 && desktop_.Active() == dialog;
    }, kStepBound)) << Describe(kelo) << Log();
    ASSERT_TRUE(testing::PressKeys(page.second));
  }
  ASSERT_TRUE(WaitAlone(kelo)) << Describe(kelo);
  const auto opens = [&] {
    std::ifstream lines(opened);
    int count = 0;
    for (std::string line; std::getline(lines, line);) count += line.find("kelo.pdf") != std::string::npos;
    return count;
  };
  for (int start = 1; start <= 3; ++start) {
    ASSERT_TRUE(testing::PressKeys("F1"));
    ASSERT_TRUE(WaitUntil([&] { return opens() == start; }, kStepBound)) << "help start " << start << "\n" << Log();
  }
  EXPECT_TRUE(WaitUntil([&] { return DefunctChildren(kelo).empty(); }, kStepBound))
      << ::testing::PrintToString(DefunctChildren(kelo));
  EndProgram(kelo);
}

}  // namespace
}  // namespace kelo::main
