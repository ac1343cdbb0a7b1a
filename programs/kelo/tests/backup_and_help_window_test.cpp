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
#include "programs/kelo/tests/accessible_windows.h"
#include "programs/kelo/tests/catalogue.h"
#include "programs/kelo/tests/managed_windows.h"
#include "programs/kelo/tests/program_fixture.h"
#include "platform/sys/testing/run_command.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::main {
namespace {

namespace fs = std::filesystem;
using kelo::app::testing::DefunctChildren;
using kelo::ui::testing::CountPixels;
using kelo::ui::testing::WaitUntil;
using testing::KeloProgram;

constexpr int kStepBound = 60000;
constexpr char kCompanyPassword[] = "Company-Pass-2027";
constexpr char kTemporaryPassword[] = "Morel2027";
constexpr char kOwnPassword[] = "Anna2027x";
// The desktop theme's focus ring around an open text field, and its dark
// text of labels and enabled buttons.
constexpr unsigned long kFocusRing = 0xE48435;
constexpr unsigned long kText = 0x36342E;

// The texts the windows are found by, as the language's bundle gives
// them: the wizards of the first start, the password form, the print
// offer, the log-in and the change of password, the settings and their
// page System with its backup switch, the backup wizard with its first
// two pages' titles and its folder chooser, and the line of the log that
// tells the program is ready.
constexpr UINT kUsersWizardTitle = 4002;
constexpr UINT kPasswordFormTitle = 4920;
constexpr UINT kPrintOfferTitle = 4202;
constexpr UINT kLogInTitle = 4600;
constexpr UINT kPasswordChangeTitle = 4601;
constexpr UINT kSettingsTitle = 109;
constexpr UINT kBackupSwitch = 2545;
constexpr UINT kBackupTitle = 1600;
constexpr UINT kWelcomeTitle = 1601;
constexpr UINT kSelectionTitle = 1606;
constexpr UINT kFolderTitle = 1614;
constexpr UINT kBrowse = 1616;
constexpr UINT kChooserTitle = 1002;
constexpr UINT kReady = 5000;
constexpr UINT kAssistantTitle = 4213;
// The menus and commands chosen by the keys the language marks: Archive,
// Records; Extras, Options... and Backup...; the settings' OK.
constexpr UINT kArchiveMenu = 160;
constexpr UINT kRecordsCommand = 32835;
constexpr UINT kExtrasMenu = 154;
constexpr UINT kOptionsCommand = 32774;
constexpr UINT kBackupCommand = 32844;
constexpr UINT kSheetOk = 8001;
constexpr UINT kNext = 8004;
constexpr UINT kFinish = 8005;

// Places in the dialogs, as their layouts put them: the value column of a
// page's property rows and of the password form's rows from the top-left,
// a page's OK (Next in a wizard) from the bottom-right, the settings' page
// System in their tree.
wxPoint PageRow(int row) { return wxPoint(378, 122 + 18 * row); }
wxPoint FormRow(int row) { return wxPoint(295, 58 + 18 * row); }
wxPoint PageOk(wxSize size) { return wxPoint(size.x - 149, size.y - 32); }
wxPoint SystemPage() { return wxPoint(83, 106); }

// A dialog of the program as a user answers it: each row typed once after
// a click on it, then OK clicked or one key pressed; a password form is
// confirmed by the Enter that takes its last row.
struct Answer {
  UINT title;
  bool form;  // the password form's rows, else a page's
  std::vector<std::string> rows;
  const char* key;  // the closing key; OK is clicked when none
  // The earlier answer whose window turned to this page; -1 for a window
  // not answered before. A window answered comes back on top for a moment
  // when the dialog above it goes, before its next page or window follows.
  int again = -1;
};

// The first start: the company and its password, the first administrator
// with her temporary password; the data sheet is not printed.
const std::vector<Answer>& FirstStart() {
  static const std::vector<Answer> answers{
      {kUsersWizardTitle, false, {"Praxis Morel"}, nullptr},
      {kPasswordFormTitle, true, {kCompanyPassword, kCompanyPassword}, nullptr},
      {kUsersWizardTitle, false, {"Anna", "Morel"}, nullptr},
      {kPasswordFormTitle, true, {kCompanyPassword}, nullptr},
      {kPasswordFormTitle, true, {kTemporaryPassword, kTemporaryPassword}, nullptr},
      {kPrintOfferTitle, false, {}, "Escape"},
      {kUsersWizardTitle, false, {}, "Return", 2},
  };
  return answers;
}
// Her first log-in, which changes the temporary password for her own.
const std::vector<Answer>& FirstLogIn() {
  static const std::vector<Answer> answers{
      {kLogInTitle, false, {}, "Return"},
      {kPasswordChangeTitle, false, {}, "Return"},
      {kPasswordFormTitle, true, {kTemporaryPassword, kOwnPassword, kOwnPassword}, nullptr},
      {kelo::app::kStrAppShortName, false, {}, "Return"},
      {kPasswordFormTitle, true, {kOwnPassword}, nullptr},
  };
  return answers;
}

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

class BackupAndHelp : public KeloProgram {
 protected:
  BackupAndHelp() : texts_("eng") {
    register_test_views_ = false;
    locale_ = "en_GB.UTF-8";
  }
  void SetUp() override {
    const char* manager = std::getenv("KELO_GUI_TEST_WM");
    if (!manager || !*manager) GTEST_SKIP() << "the windows' stacking and keys are a desktop's, with its window manager";
    ASSERT_NO_FATAL_FAILURE(KeloProgram::SetUp());
  }

  // The program's topmost window when it is a dialog of that title above
  // its parent, drawn; else 0.
  Window DialogTitled(pid_t kelo, const std::string& title) const {
    const std::vector<Window> own = desktop_.Of(kelo);
    if (own.empty()) return 0;
    const Window top = own.back();
    const Window parent = desktop_.TransientFor(top);
    const bool above = parent != 0 && desktop_.Level(top) > desktop_.Level(parent);
    return above && desktop_.Title(top) == title && Drawn(top) ? top : 0;
  }
  // Texts in the theme's dark text stand there, little of the black of a
  // window not painted yet, and not just what stood there before.
  bool Drawn(Window window) const {
    const wxImage image = desktop_.Capture(window);
    if (!image.IsOk()) return false;
    const int pixels = image.GetWidth() * image.GetHeight();
    return CountPixels(image, kText, 40) > 50 && CountPixels(image, 0x000000, 16) < pixels / 10 &&
           desktop_.ShowsItsOwn(window, image);
  }
  Window WaitDialog(pid_t kelo, UINT title) const {
    Window dialog = 0;
    WaitUntil([&] { return (dialog = DialogTitled(kelo, texts_.Text(title))) != 0; }, kStepBound);
    return dialog;
  }
  void Keep(Window window, const std::string& name) const { desktop_.KeepDrawn(window, "backup-and-help-" + name); }
  std::string Describe(pid_t kelo) const {
    std::string text = "windows, bottom to top:";
    for (Window window : desktop_.Of(kelo))
      text += "\n  " + std::to_string(window) + " \"" + desktop_.Title(window) + "\" transient for " +
              std::to_string(desktop_.TransientFor(window)) + (desktop_.Active() == window ? ", active" : "");
    return text;
  }

  // A click on the row's value opens its editor, which the focus ring
  // shows; what is typed then is taken with Enter. A click that comes
  // while the dialog is still being given the keyboard opens the editor
  // without it: the user clicks once more.
  bool TypeIntoRow(Window dialog, wxPoint row, const std::string& text) const {
    bool open = false;
    for (int click = 0; click < 3 && !open; ++click) {
      if (!testing::ClickIn(dialog, row.x, row.y)) return false;
      open = WaitUntil([&] {
        const wxImage image = desktop_.Capture(dialog);
        const wxRect cell(row.x - 4, row.y - 10, 200, 20);
        return image.IsOk() && CountPixels(image.GetSubImage(cell.Intersect(wxRect(image.GetSize()))), kFocusRing, 24) > 100;
      }, kStepBound / 3);
    }
    return open && testing::TypeText(text) && testing::PressKeys("Return");
  }
  // Each dialog, once it stands drawn above its parent (and active, for a
  // key), answered; it is to go at its answer.
  void AnswerAll(pid_t kelo, const std::vector<Answer>& answers) {
    std::vector<Window> answered;
    const auto expected = [&](const Answer& answer, Window dialog) {
      if (answer.again >= 0) return dialog == answered[static_cast<size_t>(answer.again)] && dialog != answered.back();
      return std::find(answered.begin(), answered.end(), dialog) == answered.end();
    };
    for (const Answer& answer : answers) {
      SCOPED_TRACE(texts_.Text(answer.title));
      Window dialog = 0;
      ASSERT_TRUE(WaitUntil([&] {
        dialog = DialogTitled(kelo, texts_.Text(answer.title));
        return dialog != 0 && expected(answer, dialog) && (!answer.key || desktop_.Active() == dialog);
      }, kStepBound)) << Describe(kelo) << Log();
      for (size_t row = 0; row < answer.rows.size(); ++row) {
        const int at = static_cast<int>(row);
        ASSERT_TRUE(TypeIntoRow(dialog, answer.form ? FormRow(at) : PageRow(at), answer.rows[row])) << "row " << row;
      }
      if (answer.key) {
        ASSERT_TRUE(testing::PressKeys(answer.key));
      } else if (!answer.form) {
        const wxPoint ok = PageOk(desktop_.Capture(dialog).GetSize());
        ASSERT_TRUE(testing::ClickIn(dialog, ok.x, ok.y));
      }
      ASSERT_TRUE(WaitUntil([&] { return DialogTitled(kelo, texts_.Text(answer.title)) != dialog; }, kStepBound))
          << "the dialog stays after its answer";
      answered.push_back(dialog);
    }
  }

  // The main window alone and active once the program's log tells it is
  // ready.
  bool WaitReady(pid_t kelo) const {
    return WaitUntil([&] {
      const std::vector<Window> own = desktop_.Of(kelo);
      return own.size() == 1 && desktop_.Active() == own.back() && Drawn(own.back()) &&
             testing::ReadTree(DataFolder() / "Log").find(texts_.Text(kReady)) != std::string::npos;
    }, kStepBound);
  }
  bool WaitAlone(pid_t kelo) const {
    return WaitUntil([&] {
      const std::vector<Window> own = desktop_.Of(kelo);
      return own.size() == 1 && desktop_.Active() == own.back();
    }, kStepBound);
  }
  // The menu's title and the item by the keys the language marks: an item
  // the menu does not hold chooses nothing.
  bool Choose(UINT menu, UINT command) const {
    return testing::PressKeys("alt+" + texts_.TitleKey(menu) + " " + texts_.ItemKey(command));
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
  // What assistive technology reads of the process's windows of that title.
  std::string AccessibleTexts(pid_t kelo, const std::string& title) const {
    std::string texts;
    testing::ForEachAccessibleWindow(kelo, [&](AtspiAccessible* window, const std::string& name) {
      if (name == title) testing::CollectAccessibleTexts(window, texts);
    });
    return texts;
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

  const testing::Catalogue texts_;
  testing::ManagedWindows desktop_;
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
  const fs::path used = root() / "files" / "used.txt";
  std::ofstream(used) << "used";
  std::ofstream(root() / "data" / "recently-used.xbel") << RecentlyUsed(used);
  pid_t kelo = Spawn({bin("kelo")}, "first-start.log");
  ASSERT_GT(kelo, 0);
  ASSERT_NO_FATAL_FAILURE(AnswerAll(kelo, FirstStart()));
  ASSERT_TRUE(WaitReady(kelo)) << Describe(kelo) << Log("first-start.log");
  PostExit();
  ASSERT_EQ(WaitExit(kelo, kStepBound), 0) << Log("first-start.log");
  // The program started again, its windows read by assistive technology.
  ASSERT_GE(atspi_init(), 0);
  accessible_ = true;
  fs::remove_all(DataFolder() / "Log");
  kelo = Spawn({bin("kelo")}, "kelo.log");
  ASSERT_GT(kelo, 0);
  ASSERT_TRUE(WaitReady(kelo)) << Describe(kelo) << Log();
  const Window main_window = desktop_.Of(kelo).front();
  Keep(main_window, "ready");
  const std::optional<int> main_titles = MenuTitles(kelo);
  ASSERT_TRUE(main_titles);
  ASSERT_TRUE(Choose(kArchiveMenu, kRecordsCommand));

  // The list's window has a bar of its own, with a menu more (Window).
  ASSERT_TRUE(WaitUntil([&] { return MenuTitles(kelo) == *main_titles + 1; }, kStepBound))
      << "no records' list among the documents";
  Keep(main_window, "records-list");

  ASSERT_TRUE(Choose(kExtrasMenu, kOptionsCommand));
  ASSERT_NO_FATAL_FAILURE(AnswerAll(kelo, FirstLogIn()));
  const Window settings = WaitDialog(kelo, kSettingsTitle);
  ASSERT_NE(settings, 0u) << Describe(kelo);
  ASSERT_TRUE(testing::ClickIn(settings, SystemPage().x, SystemPage().y));
  ASSERT_EQ(Ticked(kelo, texts_.Text(kBackupSwitch)), false) << Describe(kelo);
  ASSERT_TRUE(ClickNamed(kelo, ATSPI_ROLE_CHECK_BOX, texts_.Text(kBackupSwitch)));
  ASSERT_TRUE(WaitUntil([&] { return Ticked(kelo, texts_.Text(kBackupSwitch)) == true; }, kStepBound));
  Keep(settings, "settings");
  ASSERT_TRUE(ClickNamed(kelo, ATSPI_ROLE_PUSH_BUTTON, Label(kSheetOk)));
  ASSERT_TRUE(WaitAlone(kelo)) << Describe(kelo);

  ASSERT_TRUE(Choose(kExtrasMenu, kBackupCommand));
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
  PostExit();
  EXPECT_EQ(WaitExit(kelo, kStepBound), 0) << Log();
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
  PostExit();
  EXPECT_EQ(WaitExit(kelo, kStepBound), 0) << Log();
}

}  // namespace
}  // namespace kelo::main
