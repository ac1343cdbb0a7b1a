// The first start of the built program as a user makes it: a fresh
// profile, the plug-ins as the build registers them, the program's own main
// and event loop, on a display with a window manager. The checks look from
// outside the program, as the user does: the window manager's stacking
// order and what the screen shows of each window. After the first start
// the new administrator adds the demonstration device as the README says
// and gives it a cycle to record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "programs/kelo/tests/managed_windows.h"
#include "programs/kelo/tests/program_fixture.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::main {
namespace {

namespace fs = std::filesystem;
using kelo::ui::testing::WaitUntil;
using testing::KeloProgram;
using testing::ManagedWindows;

// Places in the first start's dialogs, as their layouts put them: the
// value column of a page's property rows and of the password form's rows
// from the top-left, and a page's OK (Next in a wizard) from the
// bottom-right.
wxPoint PageRow(int row) { return wxPoint(378, 122 + 18 * row); }
wxPoint FormRow(int row) { return wxPoint(295, 58 + 18 * row); }
wxPoint WizardRow(int row) { return wxPoint(280, 111 + 18 * row); }
wxPoint PageOk(wxSize size) { return wxPoint(size.x - 149, size.y - 32); }
// The desktop theme's focus ring around an open text field, and its dark
// text of labels and enabled buttons.
constexpr unsigned long kFocusRing = 0xE48435;
constexpr unsigned long kText = 0x36342E;
constexpr int kStepBound = 60000;
constexpr char kCompanyPassword[] = "Company-Pass-2027";
// The users wizard gives a temporary password, which the user changes for
// one of her own when she first logs in.
constexpr char kTemporaryPassword[] = "Morel2027";
constexpr char kOwnPassword[] = "Anna2027x";

// One dialog of the first start as a new user answers it: each row typed
// once, then one click on OK or one key; a password form is confirmed by
// the Enter that takes its last row.
struct Answer {
  const char* title;
  const char* shot;
  bool form;  // the password form's rows, else a page's
  std::vector<std::string> rows;
  const char* key;  // the closing key; OK is clicked when none
  int again;  // the earlier answer whose window turned to this page; -1 for a new window
};

// The profile that a case's first start made, kept for the cases after
// it in the same process: a case that only needs a first start behind it
// restarts the program on a copy instead of answering the first start
// once more. Alone, such a case makes its own.
struct MadeProfile {
  kelo::sys::testing::TempFolder folder{"kelo_first_start"};
  bool made = false;
};
MadeProfile& Made() {
  static MadeProfile made;
  return made;
}
constexpr const char* kProfileParts[] = {"home", "config", "data", "registry"};

// The first start as the program is started by hand: no test views.
class FirstStart : public KeloProgram {
 protected:
  FirstStart() {
    register_test_views_ = false;
    locale_ = "en_GB.UTF-8";
  }

  // The dialog that the answer expects, above its parent, active and
  // drawn, kept; 0 when it does not come within the bound. A window
  // answered before comes back on top for a moment when the dialog above
  // it goes, before its next page or window follows.
  Window WaitDialog(pid_t kelo, const Answer& answer, const std::vector<Window>& answered) {
    const auto expected = [&](Window dialog) {
      if (dialog == 0 || windows_.Title(dialog) != answer.title) return false;
      if (answer.again >= 0) return dialog == answered[static_cast<size_t>(answer.again)] && dialog != answered.back();
      return std::find(answered.begin(), answered.end(), dialog) == answered.end();
    };
    Window dialog = 0;
    const bool shown = WaitUntil([&] {
      dialog = OnTop(kelo);
      // Keys go to the active window; a click gives a window the keyboard.
      if (!expected(dialog) || (answer.key && windows_.Active() != dialog)) return false;
      // Not just what stood there before the dialog came, which has texts too.
      const wxImage image = windows_.Capture(dialog);
      return Drawn(image) && windows_.ShowsItsOwn(dialog, image);
    }, kStepBound);
    if (shown) windows_.KeepDrawn(dialog, answer.shot);
    return shown ? dialog : 0;
  }
  // The topmost window of the process when it is a dialog standing above
  // its parent; else 0.
  Window OnTop(pid_t kelo) const {
    const std::vector<Window> own = windows_.Of(kelo);
    if (own.empty()) return 0;
    const Window parent = windows_.TransientFor(own.back());
    return parent != 0 && windows_.Level(own.back()) > windows_.Level(parent) ? own.back() : 0;
  }
  // Drawn: texts in the theme's dark text colour stand there, and little
  // of the black of the empty screen that a window shows until it paints.
  // A sparse page is mostly one colour, so that alone tells nothing.
  static bool Drawn(const wxImage& image) {
    if (!image.IsOk()) return false;
    const int pixels = image.GetWidth() * image.GetHeight();
    return kelo::ui::testing::CountPixels(image, kText, 40) > 50 &&
           kelo::ui::testing::CountPixels(image, 0x000000, 16) < pixels / 10;
  }
  // One click on the row's value opens its editor, which the focus ring
  // shows; the text typed is taken with Enter.
  bool TypeIntoRow(Window dialog, wxPoint row, const std::string& text) {
    if (!testing::ClickIn(dialog, row.x, row.y)) return false;
    const bool open = WaitUntil([&] {
      const wxImage image = windows_.Capture(dialog);
      if (!image.IsOk()) return false;
      const wxRect cell(row.x - 4, row.y - 10, 200, 20);
      return kelo::ui::testing::CountPixels(image.GetSubImage(cell.Intersect(wxRect(image.GetSize()))), kFocusRing,
                                            24) > 100;
    }, kStepBound);
    return open && testing::TypeText(text) && testing::PressKeys("Return");
  }
  static bool Managed() {
    const char* manager = std::getenv("KELO_GUI_TEST_WM");
    return manager && *manager;
  }
  // The company, its password, the users wizard's administrator with her
  // temporary password; the data sheet is not printed.
  static std::vector<Answer> FirstStartAnswers() {
    return {
        {"Company and users", "first-start-1-company", false, {"Praxis Morel"}, nullptr, -1},
        {"Data needed", "first-start-2-company-password", true, {kCompanyPassword, kCompanyPassword}, nullptr, -1},
        {"Company and users", "first-start-3-users", false, {"Anna", "Morel"}, nullptr, -1},
        {"Data needed", "first-start-4-users-company-password", true, {kCompanyPassword}, nullptr, -1},
        {"Data needed", "first-start-5-users-password", true, {kTemporaryPassword, kTemporaryPassword}, nullptr, -1},
        {"Print", "first-start-6-data-sheet", false, {}, "Escape", -1},
        {"Company and users", "first-start-7-users-finish", false, {}, "Return", 2},
    };
  }
  // Each dialog, once it stands drawn and active above its parent,
  // answered; it is to go at its answer.
  void AnswerAll(pid_t kelo, const std::vector<Answer>& answers) {
    std::vector<Window> answered;
    for (const Answer& answer : answers) {
      SCOPED_TRACE(answer.shot);
      const Window dialog = WaitDialog(kelo, answer, answered);
      ASSERT_NE(dialog, 0u) << "no drawn \"" << answer.title << "\" above its parent\n"
                            << Describe(kelo) << Log();
      for (size_t row = 0; row < answer.rows.size(); ++row) {
        const int at = static_cast<int>(row);
        ASSERT_TRUE(TypeIntoRow(dialog, answer.form ? FormRow(at) : PageRow(at), answer.rows[row])) << "row " << row;
      }
      if (answer.key) {
        ASSERT_TRUE(testing::PressKeys(answer.key));
      } else if (!answer.form) {
        const wxPoint ok = PageOk(windows_.Capture(dialog).GetSize());
        ASSERT_TRUE(testing::ClickIn(dialog, ok.x, ok.y));
      }
      ASSERT_TRUE(WaitUntil([&] { return OnTop(kelo) != dialog; }, kStepBound))
          << "the dialog stays after its answer";
      answered.push_back(dialog);
    }
  }
  // The program started as a user starts it, its first start answered,
  // its main window ready.
  void StartAndAnswerTheFirstStart(pid_t& kelo, const std::string& shot) {
    kelo = Spawn({bin("kelo")}, "kelo.log");
    ASSERT_GT(kelo, 0);
    ASSERT_NO_FATAL_FAILURE(AnswerAll(kelo, FirstStartAnswers()));
    ASSERT_NO_FATAL_FAILURE(WaitMainWindowReady(kelo, shot));
  }
  // The program ended as a later start ends it, and its profile kept for
  // the cases after this one.
  void EndAndKeepTheProfile(pid_t kelo) {
    PostExit();
    ASSERT_EQ(WaitExit(kelo, kStepBound), 0) << Log();
    for (const char* part : kProfileParts) {
      fs::remove_all(Made().folder.path() / part);
      fs::copy(root() / part, Made().folder.path() / part, fs::copy_options::recursive);
    }
    Made().made = true;
  }
  // The program started on a profile whose first start is done: restarted
  // on the kept one, else started fresh and its first start answered.
  void StartAfterTheFirstStart(pid_t& kelo, const std::string& shot) {
    if (!Made().made) {
      ASSERT_NO_FATAL_FAILURE(StartAndAnswerTheFirstStart(kelo, shot));
      return;
    }
    for (const char* part : kProfileParts) {
      fs::remove_all(root() / part);
      fs::copy(Made().folder.path() / part, root() / part, fs::copy_options::recursive);
    }
    // The first start's log told that it was ready: the restart tells anew.
    fs::remove_all(DataFolder() / "Log");
    kelo = Spawn({bin("kelo")}, "kelo.log");
    ASSERT_GT(kelo, 0);
    ASSERT_NO_FATAL_FAILURE(WaitMainWindowReady(kelo, shot));
  }
  // The main window alone and active once the program tells it is ready,
  // drawn anew with its menu bar: the names of its menus stand in the band
  // at its top, where the toolbar stood before. The first start leaves
  // nobody logged in: the user logs in for what needs a right.
  void WaitMainWindowReady(pid_t kelo, const std::string& shot) {
    ASSERT_TRUE(WaitUntil([&] {
      const std::vector<Window> own = windows_.Of(kelo);
      return own.size() == 1 && windows_.TransientFor(own.back()) == 0 && windows_.Active() == own.back() &&
             windows_.Title(own.back()) == "Kelo" &&
             testing::ReadTree(DataFolder() / "Log").find("The program is ready.") != std::string::npos;
    }, kStepBound)) << Describe(kelo);
    const Window main_window = windows_.Of(kelo).back();
    EXPECT_TRUE(WaitUntil([&] {
      const wxImage image = windows_.Capture(main_window);
      return Drawn(image) && kelo::ui::testing::CountPixels(image.GetSubImage(wxRect(0, 0, 300, 22)), kText, 40) > 200;
    }, kStepBound)) << "no menu bar";
    windows_.KeepDrawn(main_window, shot);
  }
  std::string MessagesLogged() const { return testing::ReadTree(DataFolder() / "Log"); }
  std::string Describe(pid_t kelo) const {
    std::string text = "windows, bottom to top:";
    for (Window window : windows_.Of(kelo))
      text += "\n  " + std::to_string(window) + " \"" + windows_.Title(window) + "\" transient for " +
              std::to_string(windows_.TransientFor(window)) + (windows_.Active() == window ? ", active" : "");
    return text;
  }

  ManagedWindows windows_;
};

TEST_F(FirstStart, UnderAWindowManagerTheCompanyPageAndTheAssistantOpenDrawnAboveTheMainWindow) {
  const char* manager = std::getenv("KELO_GUI_TEST_WM");
  if (!manager || !*manager) GTEST_SKIP() << "the stacking order is the window manager's";
  locale_ = "C.UTF-8";
  const pid_t kelo = Spawn({bin("kelo")}, "kelo.log");
  ASSERT_GT(kelo, 0);
  // The main window, then the company page over it.
  ASSERT_TRUE(WaitUntil([&] {
    for (Window window : windows_.Of(kelo))
      if (windows_.TransientFor(window) != 0) return true;
    return false;
  }, 120000)) << Log();
  Window company = 0;
  EXPECT_TRUE(WaitUntil([&] { return (company = windows_.DialogOnTop(kelo)) != 0; }, 10000))
      << "the first dialog stands below its parent or is not active";
  ASSERT_NE(company, 0u);
  EXPECT_EQ(windows_.Title(company), "Company and users");
  const Window main_window = windows_.TransientFor(company);
  // Drawn while it stays on top: a window raised above it later hides it.
  EXPECT_TRUE(WaitUntil([&] { return windows_.KeepDrawn(company, "first-start-company") && windows_.DialogOnTop(kelo) == company; },
                        10000))
      << "not drawn on top";
  // It takes the mouse: a click on Cancel, the last button of its
  // bottom-right corner, leaves it for the set-up assistant.
  const wxSize size = windows_.Capture(company).GetSize();
  ASSERT_EQ(kelo::sys::testing::RunCommand("xdotool mousemove --window " + std::to_string(company) + " " +
                                           std::to_string(size.x - 70) + " " + std::to_string(size.y - 28) +
                                           " click 1")
                .status,
            0);
  Window assistant = 0;
  ASSERT_TRUE(WaitUntil([&] { return (assistant = windows_.DialogOnTop(kelo)) != 0 && assistant != company; }, 60000))
      << "no dialog above the main window after the company page";
  EXPECT_EQ(windows_.TransientFor(assistant), main_window);
  EXPECT_TRUE(WaitUntil([&] { return windows_.KeepDrawn(assistant, "first-start-assistant") && windows_.DialogOnTop(kelo) == assistant; },
                        10000))
      << "not drawn on top";
}

TEST_F(FirstStart, EveryDialogOpensDrawnAboveItsParentAndTakesTheFirstClickOrKey) {
  if (!Managed()) GTEST_SKIP() << "the stacking order is the window manager's";
  pid_t kelo = 0;
  ASSERT_NO_FATAL_FAILURE(StartAndAnswerTheFirstStart(kelo, "first-start-main-window"));
  ASSERT_NO_FATAL_FAILURE(EndAndKeepTheProfile(kelo));
}

TEST_F(FirstStart, TheDemonstrationDeviceAddedAsTheReadmeSaysRecordsTheCycleCopiedIntoItsFolder) {
  if (!Managed()) GTEST_SKIP() << "the stacking order is the window manager's";
  pid_t kelo = 0;
  ASSERT_NO_FATAL_FAILURE(StartAfterTheFirstStart(kelo, "demo-device-main-window"));
  const fs::path folder = root() / "demo input";
  // Extras, Add device...: adding a device takes a right, so the new
  // administrator logs in, changing her temporary password for her own.
  ASSERT_TRUE(testing::PressKeys("alt+x a"));
  const std::vector<Answer> log_in = {
      {"Log in", "demo-device-1-log-in", false, {}, "Return", -1},
      {"Change password", "demo-device-2-change-password", false, {}, "Return", -1},
      {"Data needed", "demo-device-3-new-password", true, {kTemporaryPassword, kOwnPassword, kOwnPassword}, nullptr, -1},
      {"Kelo", "demo-device-4-password-changed", false, {}, "Return", -1},
      {"Data needed", "demo-device-5-password", true, {kOwnPassword}, nullptr, -1},
  };
  ASSERT_NO_FATAL_FAILURE(AnswerAll(kelo, log_in));
  Window wizard = 0;
  ASSERT_TRUE(WaitUntil([&] {
    wizard = OnTop(kelo);
    return wizard != 0 && windows_.Title(wizard) == "New device" && Drawn(windows_.Capture(wizard));
  }, kStepBound)) << Describe(kelo);
  struct Page {
    const char* shot;
    const char* chosen;  // typed into the page's list once a click gave it the keyboard
    int row;  // of the page's property rows, the one typed into
    std::string typed;
  };
  for (const Page& page : std::vector<Page>{{"demo-device-welcome", nullptr, -1, ""},
                                            {"demo-device-makers", "Quorvane", -1, ""},
                                            {"demo-device-models", "Demo Generic", -1, ""},
                                            {"demo-device-information", nullptr, 4, "SN-1"},
                                            {"demo-device-connection-type", "File", -1, ""},
                                            {"demo-device-connection", nullptr, 2, folder.string()}}) {
    if (page.chosen) {
      ASSERT_TRUE(testing::ClickIn(wizard, 100, 124));
      ASSERT_TRUE(testing::TypeText(page.chosen));
    }
    if (page.row >= 0) {
      ASSERT_TRUE(TypeIntoRow(wizard, WizardRow(page.row), page.typed)) << page.shot;
    }
    windows_.KeepDrawn(wizard, page.shot);
    const wxImage before = windows_.Capture(wizard);
    const wxPoint next = PageOk(before.GetSize());
    ASSERT_TRUE(testing::ClickIn(wizard, next.x, next.y));
    ASSERT_TRUE(windows_.WaitChanged(wizard, before, wxRect(0, 0, before.GetWidth(), 40), kStepBound))
        << page.shot;
  }
  // Finish, in the place of Next.
  windows_.KeepDrawn(wizard, "demo-device-finish");
  const wxPoint finish = PageOk(windows_.Capture(wizard).GetSize());
  ASSERT_TRUE(testing::ClickIn(wizard, finish.x, finish.y));
  ASSERT_TRUE(WaitUntil([&] { return OnTop(kelo) != wizard; }, kStepBound)) << "the wizard stays";

  // The device is connected at once: its folder is not there yet, which
  // the message window says (and the log, which keeps what it says).
  const std::string missing = "The folder " + folder.string() + " of the file connection does not exist";
  EXPECT_TRUE(WaitUntil([&] { return MessagesLogged().find(missing) != std::string::npos; }, kStepBound))
      << MessagesLogged();
  windows_.KeepDrawn(windows_.Of(kelo).front(), "demo-device-folder-missing");
  // The folder made and a shipped cycle copied into it, whole at once as
  // a device writes it: within a minute its record is filed in the
  // records folder, and its window stands in the main window's list of
  // documents. At its end the release is offered.
  fs::create_directories(folder);
  const fs::path cycle = root() / "cycle.txt";
  fs::copy_file(fs::path(KELO_SOURCE_DIR) / "devices/quorvane_demo/demo/demo_cycle_1.txt", cycle);
  fs::rename(cycle, folder / "cycle.txt");
  const auto records = [&] {
    std::vector<fs::path> filed;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(DataFolder() / "Records", error); !error && it != fs::end(it);
         it.increment(error))
      if (it->path().extension() == ".vsf") filed.push_back(it->path());
    return filed;
  };
  EXPECT_TRUE(WaitUntil([&] { return records().size() == 1; }, kStepBound)) << MessagesLogged();
  const Window main_window = windows_.Of(kelo).front();
  EXPECT_TRUE(WaitUntil([&] {
    const wxImage image = windows_.Capture(main_window);
    return image.IsOk() &&
           kelo::ui::testing::CountPixels(image.GetSubImage(wxRect(0, 86, 205, 18)), kText, 60) > 10;
  }, kStepBound)) << "no document listed";
  windows_.KeepDrawn(windows_.Of(kelo).front(), "demo-device-recorded");
}

}  // namespace
}  // namespace kelo::main
