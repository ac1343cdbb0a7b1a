// A user at the built program on a profile that has a user: the first
// start, driven once per test program with the mouse and keys as a new user
// answers it, makes the company and its first administrator; each case
// then restarts the program on a copy of that profile, under a window
// manager, and does as a user does. The company and the user are named in
// letters of several scripts, as a user types them on a UTF-8 desktop. The
// walks go once in each language the program offers, on a profile of that
// language's own first start: they find the windows by the titles the
// language's bundle gives and choose from the menus by the keys it marks,
// so a text left untranslated or a key that does not choose fails them.
#pragma once

#include <gtest/gtest.h>

#include <wx/image.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <sstream>
#include <string>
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

// Letters that no single-byte page holds together.
constexpr char kCompany[] = "Praxis \u0141ukasz \u03A9mega";
constexpr char kFirstName[] = "\u0141ucja";
constexpr char kLastName[] = "\u017B\u00F3\u0142\u0107";
constexpr char kCompanyPassword[] = "Company-Pass-2027";
// The users wizard gives a temporary password, which the user changes for
// one of her own when she first logs in.
constexpr char kTemporaryPassword[] = "Morel2027";
constexpr char kOwnPassword[] = "Anna2027x";
// What the program's windows take: a bound for one step, as long as a
// loaded machine running the sanitizer build may need.
constexpr int kStepBound = 60000;

// The texts the walk finds the program's windows by, as the language's
// bundle gives them: the titles of the users wizards, the password form,
// the log-in and the change of password, the desktop's open dialog (its
// title given by the program), the settings, the backup wizard, the about
// box and the release; the name of the save dialog's file type (the PDF
// documents' template, its second field); the line of the release's PDF
// that names who released.
constexpr UINT kUsersWizardTitle = 4002;
constexpr UINT kPasswordFormTitle = 4920;
constexpr UINT kLogInTitle = 4600;
constexpr UINT kPasswordChangeTitle = 4601;
constexpr UINT kOpenTitle = 61440;
constexpr UINT kSettingsTitle = 109;
constexpr UINT kBackupTitle = 1600;
constexpr UINT kAboutTitle = 2000;
constexpr UINT kReleaseTitle = 4950;
constexpr UINT kPdfTemplate = 138;
constexpr UINT kReleasedBy = 9551;
// The choice of the users whose data sheets are printed.
constexpr UINT kDataSheetsTitle = 4202;
// The line of the program's log that tells it is ready.
constexpr UINT kReady = 5000;
// The menus and the commands the walk chooses, by the keys the language
// marks in them: File, Save as PDF...; Edit, Release, Release...; Extras,
// Options... and Backup... (there once the feature is on); Help, About;
// Open... and Print... by their shortcuts.
constexpr UINT kFileMenu = 159;
constexpr UINT kSaveAsPdfCommand = 32818;
constexpr UINT kEditMenu = 155;
constexpr UINT kReleaseMenu = 151;
constexpr UINT kReleaseCommand = 32792;
constexpr UINT kExtrasMenu = 154;
constexpr UINT kOptionsCommand = 32774;
constexpr UINT kBackupCommand = 32844;
constexpr UINT kHelpMenu = 153;
constexpr UINT kAboutCommand = 57664;
constexpr UINT kOpenCommand = 57601;
constexpr UINT kPrintCommand = 57607;

// The user's keys and pointer, through the X test extension.
inline bool ClickAt(Window window, wxPoint at) { return testing::ClickIn(window, at.x, at.y); }
inline bool Press(const std::string& keys) { return testing::PressKeys(keys); }
inline bool Type(const std::string& text) { return testing::TypeText(text); }
inline wxSize SizeOf(const testing::ManagedWindows& windows, Window window) { return windows.Capture(window).GetSize(); }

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

// Places of the program's dialogs, from their top-left or bottom-right
// corners, as their layouts put them.
struct Places {
  // The value column of the property rows of a page and of the password
  // form, from the top-left: the first row and the step to the next.
  static wxPoint PageRow(int row) { return wxPoint(378, 122 + 18 * row); }
  static wxPoint FormRow(int row) { return wxPoint(295, 58 + 18 * row); }
  // The row of buttons at the foot of a page (OK, or Next in a wizard, the
  // second from the right) and of the settings (OK, Cancel, Apply), from
  // the bottom.
  static constexpr int kPageButtons = 32;
  static constexpr int kSettingsButtons = 33;
  // The value column of the release page's rows, from the top-left, and
  // its status line, which says whether the record passed.
  static wxPoint ReleaseRow(int row) { return wxPoint(250, 19 + 18 * row); }
  static wxRect ReleaseStatus(wxSize size) { return wxRect(0, 378, size.x, 20); }
  // The foot of a page, above its buttons, where it says why it refuses.
  static wxRect PageFoot(wxSize size) { return wxRect(0, size.y - 80, size.x, 30); }
  // The strip of the menu bar's first titles, above the tool bar.
  static wxRect MenuTitles() { return wxRect(0, 2, 300, 20); }
  // The first entry of the main window's list of open documents.
  static wxRect DocumentsList() { return wxRect(0, 86, 205, 18); }
  // The line of the company's certificate in the about box, from the
  // bottom-right.
  static wxPoint CompanyCertificateLine(wxSize size) { return wxPoint(size.x - 163, size.y - 153); }
  // The rows of the release wizard's first page that take the batch and
  // a comment.
  // The settings' page System in their tree, its feature "Enable
  // Finalize" (the backup) and the settings' OK.
  static wxPoint SystemPage() { return wxPoint(83, 106); }
  // The settings' page Users in their tree, the label of the first name
  // of its first user (the administrator the first start made) and its
  // button Certificate, the last of the button column, from the top-right.
  static wxPoint UsersPage() { return wxPoint(76, 295); }
  // Right of the tree, whose width follows its labels in each language.
  static wxPoint FirstUserRow(int pages_left) { return wxPoint(pages_left + 64, 77); }
  static wxPoint UserCertificateButton(wxSize size) { return wxPoint(size.x - 56, 211); }
  static wxPoint BackupFeature(int pages_left) { return wxPoint(pages_left + 32, 176); }
  // The backup wizard: the choice "Restore a backup" of its first page,
  // below an explanation of so many lines, "Remove the records once they
  // are backed up" of its second and the folder's field of its third.
  static wxPoint RestoreChoice(int lines) { return wxPoint(33, 139 + 17 * lines); }
  static wxPoint RemoveBackedUp() { return wxPoint(33, 262); }
  static wxPoint FolderField() { return wxPoint(256, 91); }
};

// The language the user reads, as the program offers it: the locale that
// chooses it and the bundle it loads, whose texts and keys the walk takes.
struct Language {
  const char* name;    // of the case
  const char* locale;  // LANG
  const char* code;    // the bundle the program chooses for it
  // Titles that come from no bundle of the program: the print dialog's,
  // which the toolkit's catalogue words, and the security engine's
  // certificate viewer's, whose texts stand in its own table.
  const char* print_title;
  const char* certificate_title;
  // The audit trail's words for a release that succeeded (its type, its
  // action and its outcome), which the user and audit-trail engines take
  // from their own tables.
  const char* release_entry;
  // The demonstration record's start, in the language's form of dates.
  const char* started;
  // The lines of the backup wizard's first explanation, above its choices.
  int choice_lines;
  // A day of the backup's range as its picker shows it: the form of the
  // locale's dates.
  const char* range_day;
  // The title of the print set-up, which the toolkit's catalogue words.
  const char* page_setup_title;
  // The connection type of a folder's files in the device wizard, which
  // the file transport's own table words.
  const char* file_connection;
};
inline void PrintTo(const Language& language, std::ostream* out) { *out << language.code; }
inline std::string CaseName(const ::testing::TestParamInfo<Language>& info) { return info.param.name; }

// A profile that a first start made, and the records of the
// demonstration road, both made once for the whole program in each
// language: a record keeps the captions of the language it was made in.
struct Made {
  kelo::sys::testing::TempFolder folder{"kelo_walk"};
  std::set<std::string> profiles;  // the languages whose first start made one
  // Per language that made them, the road's list of its records, each with
  // its cycle's outcome.
  std::map<std::string, std::string> listings;
  fs::path Profile(const std::string& language) const { return folder.path() / ("profile-" + language); }
  fs::path Records(const std::string& language) const { return folder.path() / ("demo-" + language) / "Records"; }
};
inline Made& Once() {
  static Made made;
  return made;
}


// The two languages the program offers, each walked on a profile that its
// own first start made.
inline const Language kWalkLanguages[] = {
    {"English", "en_GB.UTF-8", "eng", "Print", "Certificate", "Records | Release | Succeeded", "12/03/2026 08:15:00", 1,
     "(^|\\n)[0-9]{2}/[0-9]{2}/[0-9]{4}\\n", "Page Setup", "File"},
    {"German", "de_DE.UTF-8", "deu", "Drucken", "Zertifikat", "Aufzeichnungen | Freigeben | Erfolgreich",
     "12.03.2026 08:15:00", 2, "(^|\\n)[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}\\n", "Seiten-Einstellungen", "Datei"},
};

class UserWalk : public KeloProgram, public ::testing::WithParamInterface<Language> {
 protected:
  UserWalk() : texts_(GetParam().code) {
    register_test_views_ = false;
    locale_ = GetParam().locale;
  }

  void SetUp() override {
    const char* manager = std::getenv("KELO_GUI_TEST_WM");
    if (!manager || !*manager) GTEST_SKIP() << "the walk is a desktop's, with its window manager";
    ASSERT_NO_FATAL_FAILURE(KeloProgram::SetUp());
    const fs::path profile = Once().Profile(GetParam().code);
    if (Once().profiles.count(GetParam().code) == 0) {
      ASSERT_NO_FATAL_FAILURE(DriveTheFirstStart());
      fs::create_directories(profile);
      for (const char* part : {"home", "config", "data", "registry"})
        fs::copy(root() / part, profile / part, fs::copy_options::recursive);
      Once().profiles.insert(GetParam().code);
    } else {
      for (const char* part : {"home", "config", "data", "registry"}) {
        fs::remove_all(root() / part);
        fs::copy(profile / part, root() / part, fs::copy_options::recursive);
      }
    }
    // The first start's log told that it was ready: each start tells anew.
    fs::remove_all(DataFolder() / "Log");
  }

  // The company page, its password, the users wizard's administrator with
  // her temporary password; the data sheet is not printed.
  void DriveTheFirstStart() {
    ASSERT_TRUE(desktop_.AddKeysFor(std::string(kCompany) + kFirstName + kLastName));
    const pid_t kelo = Spawn({bin("kelo")}, "first-start.log");
    ASSERT_GT(kelo, 0);
    Window company = 0;
    ASSERT_TRUE(WaitUntil([&] { return (company = DialogTitled(kelo, texts_.Text(kUsersWizardTitle))) != 0; }, 120000))
        << Log("first-start.log");
    Keep(company, "walk-company");
    ASSERT_TRUE(TypeIntoRow(company, Places::PageRow(0), kCompany));
    Keep(company, "walk-company-named");
    ASSERT_TRUE(ClickFootButton(company, Places::kPageButtons, 1));
    ASSERT_NO_FATAL_FAILURE(AnswerForm(kelo, {kCompanyPassword, kCompanyPassword}, "walk-company-password"));
    Window users = 0;
    ASSERT_TRUE(
        WaitUntil([&] { return (users = DialogTitled(kelo, texts_.Text(kUsersWizardTitle))) != 0 && users != company; },
                  kStepBound));
    Keep(users, "walk-users");
    ASSERT_TRUE(TypeIntoRow(users, Places::PageRow(0), kFirstName)) << Describe(kelo);
    ASSERT_TRUE(TypeIntoRow(users, Places::PageRow(1), kLastName));
    Keep(users, "walk-users-named");
    ASSERT_TRUE(ClickFootButton(users, Places::kPageButtons, 1));
    ASSERT_NO_FATAL_FAILURE(AnswerForm(kelo, {kCompanyPassword}, "walk-users-company-password"));
    ASSERT_NO_FATAL_FAILURE(AnswerForm(kelo, {kTemporaryPassword, kTemporaryPassword}, "walk-users-password"));
    ASSERT_NO_FATAL_FAILURE(AnswerWithKey(kelo, texts_.Text(kDataSheetsTitle), "Escape", "walk-users-data-sheet"));
    ASSERT_NO_FATAL_FAILURE(AnswerWithKey(kelo, texts_.Text(kUsersWizardTitle), "Return", "walk-users-finish"));
    ASSERT_TRUE(WaitMainWindowAlone(kelo)) << Log("first-start.log");
    Keep(MainWindow(kelo), "walk-first-start-done");
    // The start-up goes on after the first start's dialogs; the menu bar's
    // titles stand meanwhile, above the tool bar's pictures.
    EXPECT_GT(MenuTitlesPixels(kelo), kMenuTitlesPixels);
    EXPECT_EQ(SqueezedWidgets(Log("first-start.log")), "");
    // Nobody is logged in, though the company's session stands: a client
    // of the desktop's account that names no user reads nothing.
    EXPECT_EQ(AskForTheDevices(), "answer devices:2147942405:0\n");
    PostExit();
    ASSERT_EQ(WaitExit(kelo, kStepBound), 0) << Log("first-start.log");
  }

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
    }, 120000)) << Log();
    Keep(MainWindow(kelo), "walk-restart");
    EXPECT_EQ(SqueezedWidgets(Log()), "");
    return kelo;
  }
  void EndProgram(pid_t kelo) {
    PostExit();
    EXPECT_EQ(WaitExit(kelo, kStepBound), 0) << Log();
  }

  // The record files of the demonstration road, made once per language.
  std::vector<fs::path> DemoRecords() {
    if (Once().listings.count(GetParam().code) == 0) {
      const fs::path road = DemoRecordsFolder().parent_path();
      EXPECT_EQ(WaitExit(Spawn({bin("kelo_demo_run"), road.string()}, "demo.log"), kStepBound), 0) << Log("demo.log");
      Once().listings[GetParam().code] = Log("demo.log");
    }
    std::vector<fs::path> records;
    for (const auto& entry : fs::recursive_directory_iterator(DemoRecordsFolder()))
      if (entry.path().extension() == ".vsf") records.push_back(entry.path());
    std::sort(records.begin(), records.end());
    return records;
  }

  // A record of the road whose cycle completed, which passes, filed in
  // the profile's records folder as its device files it.
  fs::path PassedRecordFiled() {
    for (const fs::path& record : DemoRecords()) {
      if (Listing().find(record.string() + "\tcompleted\n") == std::string::npos) continue;
      const fs::path filed = DataFolder() / "Records" / fs::relative(record, DemoRecordsFolder());
      fs::create_directories(filed.parent_path());
      fs::copy_file(record, filed);
      return filed;
    }
    ADD_FAILURE() << "no completed cycle in\n" << Listing();
    return {};
  }
  fs::path DemoRecordsFolder() const { return Once().Records(GetParam().code); }
  const std::string& Listing() const { return Once().listings[GetParam().code]; }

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
  void Keep(Window window, const std::string& name) const {
    desktop_.KeepDrawn(window, std::string(GetParam().code) + "-" + name);
  }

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
      ASSERT_TRUE(TypeIntoRow(form, Places::FormRow(static_cast<int>(row)), rows[row])) << name << " row " << row;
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

  // Opens the record file through File, Open... (Ctrl+O), typing its path
  // into the desktop's dialog; its chart is drawn then.
  void OpenRecord(pid_t kelo, const fs::path& record) {
    ASSERT_TRUE(Press(texts_.Shortcut(kOpenCommand)));
    Window open = 0;
    ASSERT_TRUE(WaitUntil([&] { return (open = DialogTitled(kelo, texts_.Text(kOpenTitle))) != 0; }, kStepBound))
        << Describe(kelo);
    ASSERT_TRUE(Type(record.string()));
    Keep(open, "walk-open-typed");
    ASSERT_TRUE(Press("Return"));
    ASSERT_TRUE(WaitUntil([&] { return MainWindowAlone(kelo) && RecordShown(kelo); }, kStepBound))
        << Describe(kelo) << Log();
    Keep(MainWindow(kelo), "walk-record");
  }
  // Another program's window whose title names the file; 0 for none. The
  // title is read as the window manager reads it, from either property.
  Window WindowNaming(pid_t kelo, const std::string& file, std::string* title) const {
    const std::vector<Window> own = desktop_.Of(kelo);
    for (Window window : desktop_.Stacking()) {
      if (std::find(own.begin(), own.end(), window) != own.end()) continue;
      *title = RunCommand("xdotool getwindowname " + std::to_string(window)).output;
      if (title->find(file) != std::string::npos) return window;
    }
    return 0;
  }
  // The dark text of the menu bar's titles, left in the window's top strip.
  int MenuTitlesPixels(pid_t kelo) const {
    const wxImage image = desktop_.Capture(MainWindow(kelo));
    return image.IsOk() ? CountPixels(image.GetSubImage(Places::MenuTitles()), kButtonText, 40) : 0;
  }
  // The main window's list of open documents names one.
  bool RecordListed(pid_t kelo) const {
    const wxImage image = desktop_.Capture(MainWindow(kelo));
    return image.IsOk() && CountPixels(image.GetSubImage(Places::DocumentsList()), kButtonText, 60) > 10;
  }
  // A record's chart: its curves, in red and blue, fill a good part of the
  // main window.
  bool RecordShown(pid_t kelo) const {
    const wxImage image = desktop_.Capture(MainWindow(kelo));
    return image.IsOk() && CountPixels(image, 0x0000FF, 24) > 500 && CountPixels(image, 0xFF0000, 24) > 500;
  }

  // A click on the row's value opens its list of choices in place; Down
  // takes the next entry and Enter sets it.
  void ChooseNextInRow(Window dialog, wxPoint row) {
    // The value's part of the row only: the click highlights its label.
    const wxRect value(row.x - 80, row.y - 8, 300, 16);
    const wxImage closed = desktop_.Capture(dialog);
    ASSERT_TRUE(ClickAt(dialog, row));
    ASSERT_TRUE(WaitChanged(dialog, closed, value)) << "no list opens";
    const wxImage open = desktop_.Capture(dialog);
    ASSERT_TRUE(Press("Down"));
    ASSERT_TRUE(Press("Return"));
    ASSERT_TRUE(WaitChanged(dialog, open, value)) << "nothing is chosen";
  }

  // The logged-out user's first log-in: she is chosen, changes her
  // temporary password for her own (told in a box) and gives it.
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

  // What the window shows in the region has changed since `before` (a
  // capture of the whole window): a page followed, a box was ticked. Only
  // the region counts, since a text field's caret blinks elsewhere.
  bool WaitChanged(Window window, const wxImage& before, wxRect region) const {
    return desktop_.WaitChanged(window, before, region, kStepBound);
  }
  static wxRect Around(wxPoint at) { return wxRect(at.x - 12, at.y - 12, 24, 24); }
  // Where the settings' pages begin: right of the sash beside their tree,
  // the first columns whose colour runs unbroken from the window's top to
  // the buttons' row; 0 when the capture shows none.
  static int PagesLeft(const wxImage& settings) {
    const auto unbroken = [&](int x) {
      const int bottom = settings.GetHeight() - 80;
      for (int y = 20; y < bottom; y += 5) {
        if (settings.GetRed(x, y) != settings.GetRed(x, 20) || settings.GetGreen(x, y) != settings.GetGreen(x, 20) ||
            settings.GetBlue(x, y) != settings.GetBlue(x, 20))
          return false;
      }
      return settings.GetRed(x, 20) != 255 || settings.GetGreen(x, 20) != 255 || settings.GetBlue(x, 20) != 255;
    };
    int x = 60;
    while (x < settings.GetWidth() / 2 && !unbroken(x)) ++x;
    if (x >= settings.GetWidth() / 2) return 0;
    while (unbroken(x)) ++x;
    return x;
  }
  // A page's title, at the top of a wizard.
  static wxRect TitleOf(const wxImage& window) { return wxRect(0, 0, window.GetWidth(), 40); }

  // A click that turns the wizard's page: Next, once it is enabled.
  void NextPage(Window wizard, const std::string& name) {
    Keep(wizard, name);
    const wxImage before = desktop_.Capture(wizard);
    ASSERT_TRUE(ClickFootButton(wizard, Places::kPageButtons, 1)) << name;
    ASSERT_TRUE(WaitChanged(wizard, before, TitleOf(before))) << name << ": Next turns no page";
  }

  // Extras, Options..., logged in for it: the backup feature ticked on the
  // page System; the menu has Backup... then.
  void SwitchTheBackupOn(pid_t kelo, const std::string& step) {
    Window settings = 0;
    ASSERT_NO_FATAL_FAILURE(OpenSettingsAt(kelo, Places::SystemPage(), step, &settings));
    const wxImage unticked = desktop_.Capture(settings);
    const wxPoint feature = Places::BackupFeature(PagesLeft(unticked));
    ASSERT_TRUE(ClickAt(settings, feature));
    ASSERT_TRUE(WaitChanged(settings, unticked, Around(feature)));
    Keep(settings, step + "-settings");
    ASSERT_TRUE(ClickFootButton(settings, Places::kSettingsButtons, 2));
    ASSERT_TRUE(WaitMainWindowAlone(kelo)) << Describe(kelo);
  }
  // The log-in that the settings ask for: after a restart on the first
  // start's profile, the first one, which changes the temporary password.
  virtual void LogInForTheSettings(pid_t kelo, const std::string& step) { LogInChangingThePassword(kelo, step); }
  // Extras, Options..., logged in for it, and the settings' page at that
  // place of their tree shown.
  void OpenSettingsAt(pid_t kelo, wxPoint page, const std::string& step, Window* settings) {
    ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(kExtrasMenu, kOptionsCommand));
    ASSERT_NO_FATAL_FAILURE(LogInForTheSettings(kelo, step));
    ASSERT_TRUE(
        WaitUntil([&] { return (*settings = DialogTitled(kelo, texts_.Text(kSettingsTitle))) != 0; }, kStepBound))
        << Describe(kelo);
    // Once drawn, which the sash beside the tree shows.
    wxImage before;
    int pages_left = 0;
    ASSERT_TRUE(WaitUntil([&] { return (pages_left = PagesLeft(before = desktop_.Capture(*settings))) > 0; },
                          kStepBound))
        << "no sash beside the settings' tree";
    ASSERT_TRUE(ClickAt(*settings, page));
    // The page's title stands right of the tree.
    ASSERT_TRUE(WaitChanged(*settings, before, wxRect(pages_left, 0, 300, 40)));
  }
  // Extras, Backup...: the wizard, above the main window.
  Window OpenTheBackupWizard(pid_t kelo) {
    EXPECT_NO_FATAL_FAILURE(ChooseFromMenu(kExtrasMenu, kBackupCommand));
    Window wizard = 0;
    EXPECT_TRUE(WaitUntil([&] { return (wizard = DialogTitled(kelo, texts_.Text(kBackupTitle))) != 0; }, kStepBound))
        << Describe(kelo);
    return wizard;
  }
  // Types the folder into the wizard's field and starts the run with
  // Next; the run's page enables the button there only as Finish, once
  // the run is done.
  void RunOnFolder(pid_t kelo, Window wizard, const fs::path& folder, const std::string& name) {
    ASSERT_TRUE(ClickAt(wizard, Places::FolderField()));
    ASSERT_TRUE(Type(folder.string()));
    ASSERT_NO_FATAL_FAILURE(NextPage(wizard, name));
    // On a loaded machine the button's label can read as enabled a moment
    // before the run's end enables it, and that click is lost: the wizard
    // still standing after a while is clicked once more.
    bool closed = false;
    for (int click = 0; click < 3 && !closed; ++click) {
      ASSERT_TRUE(ClickFootButton(wizard, Places::kPageButtons, 1)) << name << ": the run does not end";
      closed = WaitUntil([&] { return MainWindowAlone(kelo); }, kStepBound / 3);
    }
    ASSERT_TRUE(closed) << Describe(kelo);
  }

  std::vector<fs::path> FilesBelow(const fs::path& folder, const std::string& extension) const {
    std::vector<fs::path> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::end(it); it.increment(error))
      if (it->path().extension() == extension) files.push_back(it->path());
    return files;
  }

  const testing::Catalogue texts_;
  testing::ManagedWindows desktop_;
  Window answered_ = 0;  // the last password form answered
};

}  // namespace kelo::main::testing
