// Extras, User administration as a user works with it in the built
// program, under a window manager, on a profile whose first start (driven
// once per test program, as a new user answers it) made the company and
// its first administrator. Each case restarts the program on a copy of
// that profile, opens the window from the menu and goes on with the mouse
// and the keys: the tabs, the context menu of a page with its commands,
// the log-in they offer. What the program shows is read from the screen
// and, where the toolkit offers it, as assistive technology reads it.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/statusbr.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "programs/kelo/tests/first_start_profile.h"
#include "platform/sys/testing/run_command.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::main {
namespace {

namespace fs = std::filesystem;
using kelo::sys::testing::RunCommand;
using kelo::ui::testing::CountPixels;
using kelo::ui::testing::WaitUntil;
using testing::kButtonText;
using testing::kCompanyPassword;
using testing::kEditMenu;
using testing::kExtrasMenu;
using testing::kLogInTitle;
using testing::kOwnPassword;
using testing::kPasswordChangeTitle;
using testing::kStepBound;
using testing::kTemporaryPassword;

// The company and its first administrator, as the first start makes them
// (her temporary password of the first start and the one she chooses at
// her first log-in are the fixture's).
constexpr const char* kCompany = testing::kPractice.company;
constexpr const char* kFirstName = testing::kPractice.first_name;
constexpr const char* kLastName = testing::kPractice.last_name;
constexpr char kStreet[] = "12 Rue de la Gare";
// The second user, added on the users page, with the temporary password
// her certificate is made with, and her own.
constexpr char kSecondFirstName[] = "Luc";
constexpr char kSecondLastName[] = "Petit";
constexpr char kSecondTemporaryPassword[] = "Petit2027";
constexpr char kSecondOwnPassword[] = "Luc2027xy";

// The certificate viewer's title, which comes from the security engine's
// own table.
constexpr char kCertificateTitle[] = "Certificate";
// The menus and the commands, by the keys the language marks: Extras,
// User administration; Edit, User, Page; and the page's context menu.
constexpr UINT kUserAdministrationCommand = 32825;
constexpr UINT kUserMenu = 148;
constexpr UINT kPageCommand = 32894;
constexpr UINT kRequestEditCommand = 32882;
constexpr UINT kNewUserCommand = 32794;
constexpr UINT kCreateCertificateCommand = 32873;
constexpr UINT kShowCertificateCommand = 32879;

// The desktop theme's accent, which rings an open field and marks the
// chosen tab.
constexpr unsigned long kAccent = testing::kFocusRing;

// Places in the program's windows, as their layouts put them.
struct Places {
  // The user administration in the main window: its tabs, the band below
  // them where the chosen one is marked, the value column of a page's
  // rows, and a place of the page below its rows.
  enum Tab { kCompany, kUsers, kGroups, kAudit, kSettings };
  static wxPoint TabLabel(Tab tab) {
    constexpr int kCentres[] = {280, 362, 436, 522, 630};
    return wxPoint(kCentres[tab], 113);
  }
  static wxRect TabMarks() { return wxRect(232, 124, 720, 10); }
  static wxPoint PageRow0(int row) { return wxPoint(600, 143 + 18 * row); }
  static wxPoint BelowTheRows() { return wxPoint(800, 500); }
  // The label column of a page's rows.
  static wxRect RowLabel(int row) { return wxRect(250, 136 + 18 * row, 120, 14); }
  // The log-in's choice of user.
  static wxPoint UserChoice() { return wxPoint(170, 52); }
  // The status bar, whose second field names who is logged in.
  static wxRect StatusBar(wxSize size) { return wxRect(0, size.y - 22, size.x, 22); }
};

// The rows of the users page: the first user's eight and her
// certificate's two, then the user added.
constexpr int kAddedUserRow = 10;
constexpr int kAddedFirstNameRow = kAddedUserRow + 1;
constexpr int kAddedLastNameRow = kAddedUserRow + 2;
constexpr int kAddedGroupRow = kAddedUserRow + 5;
// The company page's row of the street.
constexpr int kStreetRow = 2;

// What the toolkit says of widgets and windows in a program's output, a
// line each.
std::string ToolkitComplaints(const std::string& output) {
  std::string complaints;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);)
    for (const char* mark : {"Gtk-", "Gdk-", "GLib-GObject-"})
      if (line.find(mark) != std::string::npos) {
        complaints += line + "\n";
        break;
      }
  return complaints;
}

// Whether a stream of the compound file holds the text in UTF-16, as
// python3-olefile reads the file.
bool FileHoldsText(const fs::path& file, const std::string& text) {
  const std::string script =
      "import olefile,sys\n"
      "f=olefile.OleFileIO(sys.argv[1]); t=sys.argv[2].encode(\"utf-16-le\")\n"
      "print(any(t in f.openstream(e).read() for e in f.listdir()))\n";
  return RunCommand("/usr/bin/python3 -c " + kelo::sys::testing::Quoted(script) + " " +
                    kelo::sys::testing::Quoted(file) + " " + kelo::sys::testing::Quoted(text))
             .output == "True\n";
}

// A text as a status bar of the toolkit draws it on this display: what a
// bar of the test's own shows of it, cut to its letters. Made before the
// program starts, so that no window of the test stands over the program's
// or takes their keyboard.
wxImage DrawnInAStatusBar(const std::string& text) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "status bar", wxDefaultPosition, wxSize(500, 100));
  wxStatusBar* bar = frame->CreateStatusBar();
  bar->SetStatusText(wxString::FromUTF8(text));
  frame->Show();
  wxImage shown;
  WaitUntil([&] {
    const wxImage screen = kelo::ui::testing::DisplayImage();
    const wxRect at = bar->GetScreenRect().Intersect(wxRect(screen.IsOk() ? screen.GetSize() : wxSize()));
    shown = bar->IsShownOnScreen() && !at.IsEmpty() ? screen.GetSubImage(at) : wxImage();
    return shown.IsOk() && CountPixels(shown, kButtonText, 40) > 20;
  }, kStepBound);
  frame->Destroy();
  kelo::ui::testing::Settle();
  if (!shown.IsOk()) return shown;
  // The letters: where the bar is darker than its ground.
  wxRect letters;
  for (int y = 0; y < shown.GetHeight(); ++y)
    for (int x = 0; x < shown.GetWidth() - 24; ++x)
      if (shown.GetRed(x, y) + shown.GetGreen(x, y) + shown.GetBlue(x, y) < 3 * 160)
        letters = letters.IsEmpty() ? wxRect(x, y, 1, 1) : letters.Union(wxRect(x, y, 1, 1));
  return letters.IsEmpty() ? wxImage() : shown.GetSubImage(letters);
}

class UserAdministrationWindow : public testing::FirstStartProfile {
 protected:
  UserAdministrationWindow()
      : FirstStartProfile("eng", "en_GB.UTF-8", "", "user-administration", testing::kPractice) {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(FirstStartProfile::SetUp());
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(StandOnTheFirstStartsProfile());
  }

  // Extras, User administration: the window fills the main window's
  // document area with its tabs, the company's first.
  void OpenTheUserAdministration(pid_t kelo, const std::string& shot) {
    ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(kExtrasMenu, kUserAdministrationCommand));
    ASSERT_TRUE(WaitUntil([&] { return ChosenTab(kelo) == Places::kCompany; }, kStepBound))
        << "no tabs\n" << Describe(kelo);
    Keep(MainWindow(kelo), shot);
  }

  // The tab the band below the tabs marks in the accent colour, by the
  // middle of its mark; -1 for none.
  int ChosenTab(pid_t kelo) const {
    const wxImage image = desktop_.Capture(MainWindow(kelo));
    if (!image.IsOk()) return -1;
    const wxRect band = Places::TabMarks().Intersect(wxRect(image.GetSize()));
    const auto accent = [&](int x, int y) {
      return std::abs(image.GetRed(x, y) - static_cast<int>(kAccent & 0xFF)) <= 24 &&
             std::abs(image.GetGreen(x, y) - static_cast<int>((kAccent >> 8) & 0xFF)) <= 24 &&
             std::abs(image.GetBlue(x, y) - static_cast<int>((kAccent >> 16) & 0xFF)) <= 24;
    };
    long sum = 0, count = 0;
    for (int y = band.y; y < band.GetBottom() + 1; ++y)
      for (int x = band.x; x < band.GetRight() + 1; ++x)
        if (accent(x, y)) {
          sum += x;
          ++count;
        }
    if (count < 20) return -1;
    const int middle = static_cast<int>(sum / count);
    for (int tab = Places::kCompany; tab <= Places::kSettings; ++tab)
      if (std::abs(Places::TabLabel(static_cast<Places::Tab>(tab)).x - middle) < 30) return tab;
    return -1;
  }
  bool WaitChosenTab(pid_t kelo, Places::Tab tab) const {
    return WaitUntil([&] { return ChosenTab(kelo) == tab; }, kStepBound);
  }
  // The pointer is parked where it highlights nothing of the window.
  static void ParkThePointer(Window window) { RunCommand("xdotool mousemove --window " + std::to_string(window) + " 100 300"); }

  // A right click on the page opens its context menu, where the command's
  // key chooses it once the menu stands on the screen, right below the
  // pointer.
  void ChooseFromThePagesMenu(pid_t kelo, wxPoint at, UINT command) {
    const Window main_window = MainWindow(kelo);
    const wxImage before = kelo::ui::testing::DisplayImage();
    ASSERT_TRUE(RunCommand("xdotool mousemove --window " + std::to_string(main_window) + " " + std::to_string(at.x) +
                           " " + std::to_string(at.y) + " click 3")
                    .status == 0);
    const wxPoint pointer = PointerOnTheScreen();
    const wxRect menu(pointer.x + 4, pointer.y + 4, 120, 20);
    ASSERT_TRUE(WaitUntil([&] {
      const wxImage now = kelo::ui::testing::DisplayImage();
      return now.IsOk() && before.IsOk() &&
             CountPixels(now.GetSubImage(menu), kButtonText, 40) !=
                 CountPixels(before.GetSubImage(menu), kButtonText, 40);
    }, kStepBound)) << "no context menu";
    kelo::ui::testing::ScreenshotOfTheDisplay("user-administration-menu-" + std::to_string(command));
    ASSERT_TRUE(testing::PressKeys(texts_.ItemKey(command)));
  }
  static wxPoint PointerOnTheScreen() {
    wxPoint pointer(-1, -1);
    std::istringstream lines(RunCommand("xdotool getmouselocation --shell").output);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("X=", 0) == 0) pointer.x = std::atoi(line.c_str() + 2);
      if (line.rfind("Y=", 0) == 0) pointer.y = std::atoi(line.c_str() + 2);
    }
    return pointer;
  }

  // A click on the row's value opens its list; Down takes the next entry
  // and Enter sets it.
  bool ChooseNextInRow(Window window, wxPoint row) const {
    const wxRect value(row.x - 80, row.y - 8, 300, 16);
    const wxImage closed = desktop_.Capture(window);
    if (!testing::ClickIn(window, row.x, row.y) || !desktop_.WaitChanged(window, closed, value, kStepBound)) return false;
    const wxImage open = desktop_.Capture(window);
    return testing::PressKeys("Down Return") && desktop_.WaitChanged(window, open, value, kStepBound);
  }

  // The next password form, answered row by row, and the dialog of that
  // title answered with one key, as the first start answers them.
  void AnswerForm(pid_t kelo, const std::vector<std::string>& rows) {
    FirstStartProfile::AnswerForm(kelo, rows, "user-administration-form");
  }
  void AnswerWithKey(pid_t kelo, const std::string& title, const std::string& key) {
    FirstStartProfile::AnswerWithKey(kelo, title, key, "user-administration-" + title);
  }
  // A user's first log-in: she is the one the log-in offers, or the next
  // one in its list, and changes her temporary password for her own.
  void LogInChangingThePassword(pid_t kelo, bool next_user, const std::string& temporary, const std::string& own) {
    Window log_in = 0;
    ASSERT_TRUE(WaitUntil([&] {
      return (log_in = DialogTitled(kelo, texts_.Text(kLogInTitle))) != 0 && desktop_.Active() == log_in;
    }, kStepBound)) << Describe(kelo);
    if (next_user) {
      // The wheel over the choice takes the next entry.
      const wxImage before = desktop_.Capture(log_in);
      const wxPoint choice = Places::UserChoice();
      ASSERT_TRUE(RunCommand("xdotool mousemove --window " + std::to_string(log_in) + " " + std::to_string(choice.x) +
                             " " + std::to_string(choice.y) + " click 5")
                      .status == 0);
      ASSERT_TRUE(desktop_.WaitChanged(log_in, before, wxRect(choice.x - 150, choice.y - 10, 300, 20), kStepBound));
    }
    Keep(log_in, "user-administration-log-in");
    ASSERT_TRUE(testing::PressKeys("Return"));
    ASSERT_NO_FATAL_FAILURE(AnswerWithKey(kelo, texts_.Text(kPasswordChangeTitle), "Return"));
    ASSERT_NO_FATAL_FAILURE(AnswerForm(kelo, {temporary, own, own}));
    ASSERT_NO_FATAL_FAILURE(AnswerWithKey(kelo, texts_.Text(kelo::app::kStrAppShortName), "Return"));
    ASSERT_NO_FATAL_FAILURE(AnswerForm(kelo, {own}));
  }

  // Whether the main window's status bar shows the letters, as
  // DrawnInAStatusBar gives them, at some place of the bar.
  bool StatusBarShows(pid_t kelo, const wxImage& letters) const {
    const wxImage window = desktop_.Capture(MainWindow(kelo));
    if (!window.IsOk() || !letters.IsOk()) return false;
    const wxImage bar = window.GetSubImage(Places::StatusBar(window.GetSize()));
    const int pixels = letters.GetWidth() * letters.GetHeight();
    for (int top = 0; top + letters.GetHeight() <= bar.GetHeight(); ++top)
      for (int left = 0; left + letters.GetWidth() <= bar.GetWidth(); ++left) {
        int differing = 0;
        for (int y = 0; y < letters.GetHeight() && differing * 50 <= pixels; ++y)
          for (int x = 0; x < letters.GetWidth(); ++x)
            differing += std::abs(letters.GetRed(x, y) - bar.GetRed(left + x, top + y)) +
                             std::abs(letters.GetGreen(x, y) - bar.GetGreen(left + x, top + y)) +
                             std::abs(letters.GetBlue(x, y) - bar.GetBlue(left + x, top + y)) >
                         48;
        if (differing * 50 <= pixels) return true;
      }
    return false;
  }
};

// From the menu: the tabs turn by a click, by the toolkit's keys and by
// Edit, User, Page; the administrator logs in through the page's edit
// request and adds a second user on the users page, her name and the
// temporary password her certificate is made with. After a restart the
// second user logs in, and the status bar names her.
TEST_F(UserAdministrationWindow, ASecondUserAddedOnTheUsersPageLogsInAfterARestart) {
  const wxImage administrator = DrawnInAStatusBar(std::string(kLastName) + ", " + kFirstName);
  const wxImage second = DrawnInAStatusBar(std::string(kSecondLastName) + ", " + kSecondFirstName);
  ASSERT_TRUE(administrator.IsOk() && second.IsOk());
  pid_t kelo = Restart();
  ASSERT_NO_FATAL_FAILURE(OpenTheUserAdministration(kelo, "user-administration-opened"));
  const Window main_window = MainWindow(kelo);
  const wxPoint users = Places::TabLabel(Places::kUsers);
  ASSERT_TRUE(testing::ClickIn(main_window, users.x, users.y));
  ParkThePointer(main_window);
  ASSERT_TRUE(WaitChosenTab(kelo, Places::kUsers)) << "a click turns no tab";
  ASSERT_TRUE(testing::PressKeys("ctrl+Next"));
  ASSERT_TRUE(WaitChosenTab(kelo, Places::kGroups)) << "Ctrl+PgDn turns no tab";
  ASSERT_TRUE(testing::PressKeys("ctrl+Prior"));
  ASSERT_TRUE(WaitChosenTab(kelo, Places::kUsers)) << "Ctrl+PgUp turns no tab";
  // The page the window was opened with.
  ASSERT_TRUE(testing::PressKeys("alt+" + texts_.TitleKey(kEditMenu) + " " + texts_.TitleKey(kUserMenu) + " " +
                                 texts_.ItemKey(kPageCommand)));
  ASSERT_TRUE(WaitChosenTab(kelo, Places::kCompany)) << "Edit, User, Page turns no tab";

  ASSERT_NO_FATAL_FAILURE(ChooseFromThePagesMenu(kelo, Places::BelowTheRows(), kRequestEditCommand));
  ASSERT_NO_FATAL_FAILURE(LogInChangingThePassword(kelo, false, kTemporaryPassword, kOwnPassword));
  ASSERT_TRUE(WaitUntil([&] { return StatusBarShows(kelo, administrator); }, kStepBound))
      << "the status bar does not name the administrator";
  ASSERT_TRUE(testing::ClickIn(main_window, users.x, users.y));
  ParkThePointer(main_window);
  ASSERT_TRUE(WaitChosenTab(kelo, Places::kUsers));
  ASSERT_NO_FATAL_FAILURE(ChooseFromThePagesMenu(kelo, Places::BelowTheRows(), kNewUserCommand));
  ASSERT_TRUE(TypeIntoRow(main_window, Places::PageRow0(kAddedLastNameRow), kSecondLastName)) << Describe(kelo);
  ASSERT_TRUE(TypeIntoRow(main_window, Places::PageRow0(kAddedFirstNameRow), kSecondFirstName));
  ASSERT_TRUE(ChooseNextInRow(main_window, Places::PageRow0(kAddedGroupRow))) << "no group to choose";
  Keep(main_window, "user-administration-second-user");
  // The certificate asks for the company's password, then for the new
  // user's temporary one.
  const wxPoint added = Places::PageRow0(kAddedLastNameRow);
  ASSERT_NO_FATAL_FAILURE(ChooseFromThePagesMenu(kelo, wxPoint(300, added.y), kCreateCertificateCommand));
  ASSERT_NO_FATAL_FAILURE(AnswerForm(kelo, {kCompanyPassword}));
  ASSERT_NO_FATAL_FAILURE(AnswerForm(kelo, {kSecondTemporaryPassword, kSecondTemporaryPassword}));
  ASSERT_TRUE(WaitUntil([&] { return MainWindowAlone(kelo); }, kStepBound)) << Describe(kelo);
  Keep(main_window, "user-administration-second-user-certified");
  EndProgram(kelo);

  fs::remove_all(DataFolder() / "Log");
  kelo = Restart();
  ASSERT_NO_FATAL_FAILURE(OpenTheUserAdministration(kelo, "user-administration-restarted"));
  ASSERT_NO_FATAL_FAILURE(ChooseFromThePagesMenu(kelo, Places::BelowTheRows(), kRequestEditCommand));
  ASSERT_NO_FATAL_FAILURE(LogInChangingThePassword(kelo, true, kSecondTemporaryPassword, kSecondOwnPassword));
  EXPECT_TRUE(WaitUntil([&] { return StatusBarShows(kelo, second); }, kStepBound))
      << "the status bar does not name the second user";
  EXPECT_FALSE(StatusBarShows(kelo, administrator));
  Keep(MainWindow(kelo), "user-administration-second-user-logged-in");
  EndProgram(kelo);
}

// Opening the window and turning through all its pages, each laid out
// once, leaves no complaint of the toolkit in the program's output.
TEST_F(UserAdministrationWindow, OpeningItAndTurningItsPagesWritesNoToolkitComplaint) {
  const pid_t kelo = Restart();
  const std::size_t before = Log().size();
  ASSERT_NO_FATAL_FAILURE(OpenTheUserAdministration(kelo, "user-administration-complaints"));
  for (int tab = Places::kUsers; tab <= Places::kSettings + 1; ++tab) {
    ASSERT_TRUE(testing::PressKeys("ctrl+Next"));
    ASSERT_TRUE(WaitChosenTab(kelo, static_cast<Places::Tab>(tab % (Places::kSettings + 1)))) << tab;
  }
  EndProgram(kelo);
  EXPECT_EQ(ToolkitComplaints(Log().substr(before)), "");
}

// Nobody is logged in after a restart: the pages show their values, but
// a click on one opens no field. The page's edit request offers the
// log-in; the administrator's makes the page editable in place, and the
// street typed there reaches the user file.
TEST_F(UserAdministrationWindow, WithoutALogInThePagesAreReadOnlyAndTheEditRequestOffersIt) {
  const pid_t kelo = Restart();
  ASSERT_NO_FATAL_FAILURE(OpenTheUserAdministration(kelo, "user-administration-read-only"));
  const Window main_window = MainWindow(kelo);
  const wxPoint street = Places::PageRow0(kStreetRow);
  const wxImage unselected = desktop_.Capture(main_window);
  ASSERT_TRUE(testing::ClickIn(main_window, street.x, street.y));
  // The click chose the row, whose label is marked then.
  ASSERT_TRUE(desktop_.WaitChanged(main_window, unselected, Places::RowLabel(kStreetRow), kStepBound));
  const wxImage clicked = desktop_.Capture(main_window);
  EXPECT_LT(CountPixels(clicked.GetSubImage(wxRect(street.x - 4, street.y - 10, 200, 20)), kAccent, 24), 100)
      << "a field opened";
  Keep(main_window, "user-administration-read-only-clicked");

  ASSERT_NO_FATAL_FAILURE(ChooseFromThePagesMenu(kelo, Places::BelowTheRows(), kRequestEditCommand));
  ASSERT_NO_FATAL_FAILURE(LogInChangingThePassword(kelo, false, kTemporaryPassword, kOwnPassword));
  ASSERT_TRUE(TypeIntoRow(main_window, street, kStreet)) << "no field opens after the log-in";
  Keep(main_window, "user-administration-edited");
  EndProgram(kelo);
  EXPECT_TRUE(FileHoldsText(DataFolder() / "Kelo.vus", kStreet));
}

// The company page's certificate command shows the company's certificate
// in the security engine's viewer above the main window, whose fields
// name the company, as assistive technology reads them.
TEST_F(UserAdministrationWindow, TheCompanyPagesCertificateCommandShowsTheCompanysCertificate) {
  ASSERT_GE(atspi_init(), 0);
  accessible_ = true;
  const pid_t kelo = Restart();
  ASSERT_NO_FATAL_FAILURE(OpenTheUserAdministration(kelo, "user-administration-certificate"));
  ASSERT_NO_FATAL_FAILURE(ChooseFromThePagesMenu(kelo, Places::BelowTheRows(), kShowCertificateCommand));
  Window viewer = 0;
  ASSERT_TRUE(WaitUntil([&] { return (viewer = DialogTitled(kelo, kCertificateTitle)) != 0; }, kStepBound))
      << Describe(kelo);
  EXPECT_EQ(desktop_.TransientFor(viewer), MainWindow(kelo));
  Keep(viewer, "user-administration-certificate-viewer");
  std::string fields;
  EXPECT_TRUE(WaitUntil([&] {
    fields.clear();
    testing::ForEachAccessibleWindow(kelo, [&](AtspiAccessible* window, const std::string& name) {
      if (name == kCertificateTitle) testing::CollectAccessibleTexts(window, fields);
    });
    return fields.find(std::string("O=") + kCompany) != std::string::npos;
  }, kStepBound)) << fields;
  ASSERT_TRUE(testing::PressKeys("Escape"));
  EXPECT_TRUE(WaitUntil([&] { return MainWindowAlone(kelo); }, kStepBound)) << Describe(kelo);
  EndProgram(kelo);
}

}  // namespace
}  // namespace kelo::main
