// The built program on a profile whose first start is behind it, as a
// user has it: the first start (company page, its password, users wizard,
// password forms, no data sheet, finish), driven once per test program
// and language with the mouse and keys as a new user answers it, makes
// the company and its first administrator; each case that asks for it
// then restarts the program on a copy of that profile, under a window
// manager. The windows are found by the titles the language's bundle
// gives them, as the window manager stacks them.
//
// A fixture derives from `FirstStartProfile`, naming the language (its
// bundle's code and the locale that chooses it), the names its
// screenshots take and who the first start makes; its `SetUp` calls
// `StandOnTheFirstStartsProfile` where every case needs the profile.
#pragma once

#include <gtest/gtest.h>

#include <wx/image.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "programs/kelo/tests/accessible_windows.h"
#include "programs/kelo/tests/catalogue.h"
#include "programs/kelo/tests/managed_windows.h"
#include "programs/kelo/tests/program_fixture.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::main::testing {

using kelo::sys::testing::RunCommand;
using kelo::ui::testing::CountPixels;

constexpr char kCompanyPassword[] = "Company-Pass-2027";
// The users wizard gives a temporary password, which the user changes for
// one of her own when she first logs in.
constexpr char kTemporaryPassword[] = "Morel2027";
constexpr char kOwnPassword[] = "Anna2027x";
// What the program's windows take: a bound for one step, and one for a
// start of the program, as long as a loaded machine running the sanitizer
// build may need.
constexpr int kStepBound = 60000;
constexpr int kStartBound = 120000;

// The texts the program's windows are found by, as the language's bundle
// gives them: the titles of the users wizards, the password form, the
// log-in and the change of password, the choice of the users whose data
// sheets are printed, the settings and the backup wizard; the line of the
// program's log that tells it is ready.
constexpr UINT kUsersWizardTitle = 4002;
constexpr UINT kPasswordFormTitle = 4920;
constexpr UINT kLogInTitle = 4600;
constexpr UINT kPasswordChangeTitle = 4601;
constexpr UINT kDataSheetsTitle = 4202;
constexpr UINT kSettingsTitle = 109;
constexpr UINT kBackupTitle = 1600;
constexpr UINT kReady = 5000;
// The menus and the commands chosen by the keys the language marks in
// them: Edit; Extras, Options... and Backup... (there once the feature is
// on).
constexpr UINT kEditMenu = 155;
constexpr UINT kExtrasMenu = 154;
constexpr UINT kOptionsCommand = 32774;
constexpr UINT kBackupCommand = 32844;

// The user's keys and pointer, through the X test extension.
inline bool ClickAt(Window window, wxPoint at) { return testing::ClickIn(window, at.x, at.y); }
inline bool Press(const std::string& keys) { return testing::PressKeys(keys); }
inline bool Type(const std::string& text) { return testing::TypeText(text); }

// The desktop theme's focus ring around an open text field, and its
// dark text (of labels, and of an enabled button).
constexpr unsigned long kFocusRing = 0xE48435;
constexpr unsigned long kButtonText = 0x36342E;
// In the top strip of the main window: the three titles of the bar the
// window has before the start-up builds it give some 100 pixels of that
// text, the tool bar's pictures standing there without a bar some 70.
constexpr int kMenuTitlesPixels = 90;

// The toolkit's complaints in a program's output, a line each: of a
// widget laid out narrower than its content, and of a widget or window
// that is not there.
inline std::string Complaints(const std::string& output, std::initializer_list<const char*> marks) {
  std::string complaints;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);)
    if (std::any_of(marks.begin(), marks.end(), [&](const char* mark) { return line.find(mark) != std::string::npos; }))
      complaints += line + "\n";
  return complaints;
}
inline std::string SqueezedWidgets(const std::string& output) { return Complaints(output, {"Negative content", "'size >= 0'"}); }
inline std::string MissingWidgets(const std::string& output) {
  return Complaints(output, {"'GTK_IS_WIDGET (widget)' failed", "'GDK_IS_WINDOW (window)' failed"});
}

// Of the process's windows of that title, what assistive technology reads.
inline std::string AccessibleTexts(pid_t pid, const std::string& title) {
  std::string texts;
  testing::ForEachAccessibleWindow(pid, [&](AtspiAccessible* window, const std::string& name) {
    if (name == title) testing::CollectAccessibleTexts(window, texts);
  });
  return texts;
}

// Places of the first start's dialogs, as their layouts put them.
struct FirstStartPlaces {
  // The value column of the property rows of a page and of the password
  // form, from the top-left: the first row and the step to the next.
  static wxPoint PageRow(int row) { return wxPoint(378, 122 + 18 * row); }
  static wxPoint FormRow(int row) { return wxPoint(295, 58 + 18 * row); }
  // A page's OK (Next in a wizard), from the bottom-right, in English.
  static wxPoint PageOk(wxSize size) { return wxPoint(size.x - 149, size.y - 32); }
  // The row of buttons at the foot of a page (OK, or Next in a wizard, the
  // second from the right), from the bottom.
  static constexpr int kPageButtons = 32;
  // The strip of the menu bar's first titles, above the tool bar.
  static wxRect MenuTitles() { return wxRect(0, 2, 300, 20); }
};

// Who the first start makes: the company and its first administrator.
struct Founders {
  const char* company;
  const char* first_name;
  const char* last_name;
};
// The practice and the administrator that a first start makes where a
// case names no others.
constexpr Founders kPractice{"Praxis Morel", "Anna", "Morel"};

// The profiles that first starts made, one per language, kept for every
// case of the test program.
struct KeptProfiles {
  kelo::sys::testing::TempFolder folder{"kelo_first_start_profile"};
  std::set<std::string> made;  // the languages whose first start made one
  fs::path Profile(const std::string& language) const { return folder.path() / ("profile-" + language); }
};
inline KeptProfiles& Kept() {
  static KeptProfiles kept;
  return kept;
}
// What a profile is made of, below the program's root.
inline constexpr const char* kProfileParts[] = {"home", "config", "data", "registry"};

class FirstStartProfile : public KeloProgram {
 protected:
  // `code` names the language's bundle, `locale` the LANG that chooses it;
  // every screenshot's name begins with `shots`, the first start's go on
  // with `first_start_shots`.
  FirstStartProfile(const std::string& code, const char* locale, std::string shots, std::string first_start_shots,
                    const Founders& founders)
      : texts_(code),
        code_(code),
        shots_(std::move(shots)),
        first_start_shots_(std::move(first_start_shots)),
        founders_(founders) {
    register_test_views_ = false;
    locale_ = locale;
  }

  void SetUp() override {
    const char* manager = std::getenv("KELO_GUI_TEST_WM");
    if (!manager || !*manager) GTEST_SKIP() << "the windows' stacking and keys are a desktop's, with a window manager";
    ASSERT_NO_FATAL_FAILURE(KeloProgram::SetUp());
  }

  // The program's root holds the profile that the language's first start
  // made: the first case of the test program drives that start, the cases
  // after it stand on a copy of what it made.
  void StandOnTheFirstStartsProfile() {
    const fs::path profile = Kept().Profile(code_);
    if (Kept().made.count(code_) == 0) {
      ASSERT_NO_FATAL_FAILURE(DriveTheFirstStart());
      fs::create_directories(profile);
      for (const char* part : kProfileParts) fs::copy(root() / part, profile / part, fs::copy_options::recursive);
      Kept().made.insert(code_);
    } else {
      for (const char* part : kProfileParts) {
        fs::remove_all(root() / part);
        fs::copy(profile / part, root() / part, fs::copy_options::recursive);
      }
    }
    // The first start's log told that it was ready: each start tells anew.
    fs::remove_all(DataFolder() / "Log");
  }
  // The kept profile of the language, once a case stood on it.
  fs::path KeptProfile() const { return Kept().Profile(code_); }

  // The company page, its password, the users wizard's administrator with
  // her temporary password; the data sheet is not printed.
  void DriveTheFirstStart() {
    ASSERT_TRUE(desktop_.AddKeysFor(std::string(founders_.company) + founders_.first_name + founders_.last_name));
    const pid_t kelo = Spawn({bin("kelo")}, "first-start.log");
    ASSERT_GT(kelo, 0);
    Window company = 0;
    ASSERT_TRUE(
        WaitUntil([&] { return (company = DialogTitled(kelo, texts_.Text(kUsersWizardTitle))) != 0; }, kStartBound))
        << Log("first-start.log");
    Keep(company, FirstStartShot("company"));
    ASSERT_TRUE(TypeIntoRow(company, FirstStartPlaces::PageRow(0), founders_.company));
    Keep(company, FirstStartShot("company-named"));
    ASSERT_TRUE(ClickFootButton(company, FirstStartPlaces::kPageButtons, 1));
    ASSERT_NO_FATAL_FAILURE(AnswerForm(kelo, {kCompanyPassword, kCompanyPassword}, FirstStartShot("company-password")));
    Window users = 0;
    ASSERT_TRUE(
        WaitUntil([&] { return (users = DialogTitled(kelo, texts_.Text(kUsersWizardTitle))) != 0 && users != company; },
                  kStepBound))
        << Describe(kelo);
    Keep(users, FirstStartShot("users"));
    ASSERT_TRUE(TypeIntoRow(users, FirstStartPlaces::PageRow(0), founders_.first_name)) << Describe(kelo);
    ASSERT_TRUE(TypeIntoRow(users, FirstStartPlaces::PageRow(1), founders_.last_name));
    Keep(users, FirstStartShot("users-named"));
    ASSERT_TRUE(ClickFootButton(users, FirstStartPlaces::kPageButtons, 1));
    ASSERT_NO_FATAL_FAILURE(AnswerForm(kelo, {kCompanyPassword}, FirstStartShot("users-company-password")));
    ASSERT_NO_FATAL_FAILURE(
        AnswerForm(kelo, {kTemporaryPassword, kTemporaryPassword}, FirstStartShot("users-password")));
    ASSERT_NO_FATAL_FAILURE(
        AnswerWithKey(kelo, texts_.Text(kDataSheetsTitle), "Escape", FirstStartShot("users-data-sheet")));
    ASSERT_NO_FATAL_FAILURE(
        AnswerWithKey(kelo, texts_.Text(kUsersWizardTitle), "Return", FirstStartShot("users-finish")));
    ASSERT_TRUE(WaitMainWindowAlone(kelo)) << Describe(kelo) << Log("first-start.log");
    Keep(MainWindow(kelo), FirstStartShot("first-start-done"));
    // The start-up goes on after the first start's dialogs; the menu bar's
    // titles stand meanwhile, above the tool bar's pictures.
    EXPECT_GT(MenuTitlesPixels(kelo), kMenuTitlesPixels);
    EXPECT_TRUE(WaitUntil([&] { return ReadTree(DataFolder() / "Log").find(texts_.Text(kReady)) != std::string::npos; },
                          kStepBound))
        << "the first start's log does not tell that it is ready\n"
        << Log("first-start.log");
    EXPECT_EQ(SqueezedWidgets(Log("first-start.log")), "");
    // Nobody is logged in, though the company's session stands: a client
    // of the desktop's account that names no user reads nothing.
    EXPECT_EQ(AskForTheDevices(), "answer devices:2147942405:0\n");
    PostExit();
    ASSERT_EQ(WaitExit(kelo, kStepBound), 0) << Log("first-start.log");
  }
  std::string FirstStartShot(const std::string& step) const { return first_start_shots_ + "-" + step; }

  // The device list as a client of the desktop's account asks it over the
  // program's socket, naming no user: the client's line for the answer.
  std::string AskForTheDevices() {
    const fs::path answers = root() / "answers";
    fs::create_directories(answers);
    std::error_code ignored;
    fs::remove(root() / "client.log", ignored);
    const std::string order = orders::Order("Id=\"devices\" Type=\"Content\"", orders::Storage(orders::kDevices));
    const pid_t client = Spawn({bin("automation_client"), (root() / "runtime/kelo/automation").string(), "ask",
                                answers.string(), order},
                               "client.log");
    EXPECT_EQ(WaitExit(client, kStepBound), 0) << Log("client.log");
    return Log("client.log");
  }

  // The program started as a user starts it, its main window up, alone,
  // once the program tells in its log that it is ready (its menu bar comes
  // then).
  pid_t Restart() {
    const pid_t kelo = Spawn({bin("kelo")}, "kelo.log");
    EXPECT_GT(kelo, 0);
    EXPECT_TRUE(WaitUntil([&] {
      return ReadTree(DataFolder() / "Log").find(texts_.Text(kReady)) != std::string::npos && MainWindowAlone(kelo);
    }, kStartBound)) << Describe(kelo) << Log();
    Keep(MainWindow(kelo), FirstStartShot("restart"));
    EXPECT_EQ(SqueezedWidgets(Log()), "");
    return kelo;
  }
  void EndProgram(pid_t kelo) {
    PostExit();
    EXPECT_EQ(WaitExit(kelo, kStepBound), 0) << Log();
  }

  // The topmost window of the program when it is a dialog of that title
  // standing above its parent and drawn; else 0. Whether it holds the
  // keyboard is the window manager's choice: a click on it gives it.
  Window DialogTitled(pid_t kelo, const std::string& title) const {
    const std::vector<Window> own = desktop_.Of(kelo);
    if (own.empty()) return 0;
    const Window top = own.back();
    const Window parent = desktop_.TransientFor(top);
    if (parent == 0 || desktop_.Title(top) != title) return 0;
    for (Window window : own) {
      if (window == parent) return Drawn(top) ? top : 0;
    }
    return 0;
  }
  // The program's windows as the window manager stacks them, for a
  // failure's message.
  std::string Describe(pid_t kelo) const {
    std::string text = "windows, bottom to top:";
    for (Window window : desktop_.Of(kelo))
      text += "\n  " + std::to_string(window) + " \"" + desktop_.Title(window) + "\" transient for " +
              std::to_string(desktop_.TransientFor(window)) + (desktop_.Active() == window ? ", active" : "") +
              (Drawn(window) ? ", drawn" : ", not drawn");
    return text;
  }
  bool MainWindowAlone(pid_t kelo) const {
    const std::vector<Window> own = desktop_.Of(kelo);
    return own.size() == 1 && desktop_.TransientFor(own.back()) == 0 && desktop_.Active() == own.back() &&
           desktop_.Title(own.back()) == texts_.Text(kelo::app::kStrAppShortName) && Drawn(own.back());
  }
  bool WaitMainWindowAlone(pid_t kelo) const {
    return WaitUntil([&] { return MainWindowAlone(kelo); }, kStepBound);
  }
  Window MainWindow(pid_t kelo) const {
    const std::vector<Window> own = desktop_.Of(kelo);
    return own.empty() ? 0 : own.front();
  }

  // Drawn: texts in the theme's dark text colour stand there, little of
  // the black of the empty screen that a window shows until it paints, and
  // not just what stood there before the window came: the window below has
  // such texts too. A sparse page is mostly one colour, so that alone
  // tells nothing.
  bool Drawn(Window window) const {
    const wxImage image = desktop_.Capture(window);
    if (!image.IsOk()) return false;
    const int pixels = image.GetWidth() * image.GetHeight();
    return CountPixels(image, kButtonText, 40) > 50 && CountPixels(image, 0x000000, 16) < pixels / 10 &&
           desktop_.ShowsItsOwn(window, image);
  }
  // The window's screenshot, kept in the tests' screenshot folder.
  // Whether it is drawn is for the waits before to tell: a window
  // repaints as it wants meanwhile.
  void Keep(Window window, const std::string& name) const { desktop_.KeepDrawn(window, shots_ + name); }

  // A button is clicked once it shows its label in the dark text of an
  // enabled one: the program enables it when the page's values allow.
  bool ClickButton(Window dialog, wxPoint button) const {
    const bool enabled = WaitUntil([&] {
      const wxImage image = desktop_.Capture(dialog);
      if (!image.IsOk()) return false;
      const wxRect label(button.x - 40, button.y - 12, 80, 24);
      return CountPixels(image.GetSubImage(label.Intersect(wxRect(image.GetSize()))), kButtonText, 40) > 10;
    }, kStepBound);
    return enabled && ClickAt(dialog, button);
  }

  // The button of the row at the foot of a dialog, `index` counted from
  // the right: the buttons of a row share the width of the language's
  // longest label, so each is found where it is drawn, as a run of the
  // row that differs from the dialog's ground right of the buttons.
  bool ClickFootButton(Window dialog, int from_bottom, int index) const {
    wxPoint button;
    const bool found = WaitUntil([&] {
      const wxImage image = desktop_.Capture(dialog);
      return image.IsOk() && (button = FootButton(image, image.GetHeight() - from_bottom, index)) != wxPoint();
    }, kStepBound);
    return found && ClickButton(dialog, button);
  }
  static wxPoint FootButton(const wxImage& image, int y, int index) {
    const auto colour = [&](int x) {
      return std::array<int, 3>{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
    };
    const std::array<int, 3> ground = colour(image.GetWidth() - 3);
    const auto is_ground = [&](int x) {
      const std::array<int, 3> here = colour(x);
      for (int channel = 0; channel < 3; ++channel)
        if (std::abs(here[channel] - ground[channel]) > 3) return false;
      return true;
    };
    // Narrower runs are no buttons: a border's shade, a grip.
    constexpr int kNarrowest = 40;
    int found = 0;
    for (int x = image.GetWidth() - 3; x > 0;) {
      while (x > 0 && is_ground(x)) --x;
      const int right = x;
      while (x > 0 && !is_ground(x)) --x;
      if (right - x < kNarrowest) continue;
      if (found++ == index) return wxPoint((x + right) / 2, y);
    }
    return wxPoint();
  }

  // A click on the row's value opens its editor, which the focus ring
  // shows; what is typed then is taken with Enter. A click that comes
  // while the dialog is still being given the keyboard opens the editor
  // without it, and no ring shows: the user clicks once more.
  bool TypeIntoRow(Window dialog, wxPoint row, const std::string& text) const {
    bool open = false;
    for (int click = 0; click < 3 && !open; ++click) {
      if (!ClickAt(dialog, row)) return false;
      open = WaitUntil([&] {
        const wxImage image = desktop_.Capture(dialog);
        if (!image.IsOk()) return false;
        // The value's part of the row, right of its label, whose highlight
        // has the colour of the ring.
        const wxRect cell(row.x - 4, row.y - 10, 200, 20);
        return CountPixels(image.GetSubImage(cell.Intersect(wxRect(image.GetSize()))), kFocusRing, 24) > 100;
      }, kStepBound / 3);
    }
    return open && Type(text) && Press("Return");
  }

  // The next password form, above its parent, answered row by row; Enter
  // in its last row confirms it, as its OK does, and it is gone then.
  void AnswerForm(pid_t kelo, const std::vector<std::string>& rows, const std::string& name) {
    Window form = 0;
    ASSERT_TRUE(WaitUntil(
        [&] { return (form = DialogTitled(kelo, texts_.Text(kPasswordFormTitle))) != 0 && form != answered_; },
        kStepBound))
        << name << ": no password form above its parent\n"
        << Describe(kelo);
    Keep(form, name);
    for (size_t row = 0; row < rows.size(); ++row)
      ASSERT_TRUE(TypeIntoRow(form, FirstStartPlaces::FormRow(static_cast<int>(row)), rows[row]))
          << name << " row " << row;
    ASSERT_TRUE(WaitUntil([&] { return DialogTitled(kelo, texts_.Text(kPasswordFormTitle)) != form; }, kStepBound))
        << name << ": the form stays";
    answered_ = form;
  }

  // The dialog of that title on top, kept, and answered with one key.
  void AnswerWithKey(pid_t kelo, const std::string& title, const std::string& key, const std::string& name) {
    Window dialog = 0;
    // Keys go to the active window.
    ASSERT_TRUE(WaitUntil([&] { return (dialog = DialogTitled(kelo, title)) != 0 && desktop_.Active() == dialog; },
                          kStepBound))
        << name << ": no active dialog \"" << title << "\" above its parent\n"
        << Describe(kelo);
    Keep(dialog, name);
    ASSERT_TRUE(Press(key));
    ASSERT_TRUE(WaitUntil([&] { return DialogTitled(kelo, title) != dialog; }, kStepBound)) << name;
  }

  // The logged-out administrator's first log-in: she is chosen, changes
  // her temporary password for her own (told in a box) and gives it.
  void LogInChangingThePassword(pid_t kelo, const std::string& step) {
    ASSERT_NO_FATAL_FAILURE(AnswerWithKey(kelo, texts_.Text(kLogInTitle), "Return", step + "-log-in"));
    ASSERT_NO_FATAL_FAILURE(
        AnswerWithKey(kelo, texts_.Text(kPasswordChangeTitle), "Return", step + "-change-password"));
    ASSERT_NO_FATAL_FAILURE(
        AnswerForm(kelo, {kTemporaryPassword, kOwnPassword, kOwnPassword}, step + "-new-password"));
    ASSERT_NO_FATAL_FAILURE(
        AnswerWithKey(kelo, texts_.Text(kelo::app::kStrAppShortName), "Return", step + "-password-changed"));
    ASSERT_NO_FATAL_FAILURE(AnswerForm(kelo, {kOwnPassword}, step + "-password"));
  }

  // The menu bar's title and the item by their keys, as the language
  // marks them: a key that two entries of one menu share, or that the
  // bar does not take, chooses nothing.
  void ChooseFromMenu(UINT menu, UINT command) {
    ASSERT_TRUE(Press("alt+" + texts_.TitleKey(menu) + " " + texts_.ItemKey(command)));
  }

  // The dark text of the menu bar's titles, left in the window's top strip.
  int MenuTitlesPixels(pid_t kelo) const {
    const wxImage image = desktop_.Capture(MainWindow(kelo));
    return image.IsOk() ? CountPixels(image.GetSubImage(FirstStartPlaces::MenuTitles()), kButtonText, 40) : 0;
  }

  const testing::Catalogue texts_;
  testing::ManagedWindows desktop_;
  Window answered_ = 0;  // the last password form answered

 private:
  const std::string code_;
  const std::string shots_;
  const std::string first_start_shots_;
  const Founders founders_;
};

}  // namespace kelo::main::testing
