// The first start's wizards as a user types into them: the built program on
// a fresh profile under a window manager, the plug-ins as the build
// registers them. Each wizard page opens with its first row ready for
// typing, so the name typed at once, without a click, is kept and reaches
// the user file; the password form that is confirmed before its password
// is repeated says why it waits, in a box above it, and takes the
// repetition typed next; a password that the policy refuses is named so on
// the page. The words are read as assistive technology reads them;
// screenshots go into the build tree.
#include <gtest/gtest.h>

#include <atspi/atspi.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "programs/kelo/tests/first_start_profile.h"
#include "platform/sys/testing/run_command.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::main {
namespace {

namespace fs = std::filesystem;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;
using kelo::ui::testing::CountPixels;
using kelo::ui::testing::WaitUntil;
using testing::AccessibleTexts;
using testing::kCompanyPassword;
using testing::kStepBound;

constexpr char kCompany[] = "Praxis Lindqvist";
constexpr char kFirstName[] = "Anna";
constexpr char kLastName[] = "Morel";
constexpr char kUserPassword[] = "Tulip-2027x";
constexpr char kShortPassword[] = "Ab1";
// The English words of the windows: the wizards' caption, the password
// form's and its box's, what the box says of a password not repeated, and
// the security engine's reason for refusing a short one.
constexpr char kWizardsCaption[] = "Company and users";
constexpr char kFormCaption[] = "Data needed";
constexpr char kNotRepeated[] = "Type the password a second time, to confirm it.";
constexpr char kTooShort[] = "The password is too short.";
// The desktop theme's blue of a selected row's label, which is that of the
// focus ring around an open text field.
constexpr unsigned long kSelected = testing::kFocusRing;

// Places of the first start's dialogs: besides the rows and a page's OK
// (Next, Finish), the password form's OK, at the top of its button column,
// from the top-right.
struct Places : testing::FirstStartPlaces {
  static wxPoint FormOk(wxSize size) { return wxPoint(size.x - 38, 37); }
};

// Per name, whether a stream of the compound file holds its UTF-16
// letters, as python3-olefile reads the file: "1" or "0", a line each.
std::string NamesHeldBy(const fs::path& file, const std::vector<std::string>& names) {
  const std::string script =
      "import olefile,sys\n"
      "f=olefile.OleFileIO(sys.argv[1])\n"
      "data=[f.openstream(e).read() for e in f.listdir(streams=True,storages=False)]\n"
      "for n in sys.argv[2:]: print(int(any(n.encode(\"utf-16-le\") in d for d in data)))\n";
  std::string command = "/usr/bin/python3 -c " + Quoted(script) + " " + Quoted(file);
  for (const std::string& name : names) command += " " + Quoted(name);
  return RunCommand(command).output;
}

class FirstStartKeys : public testing::KeloProgram {
 protected:
  FirstStartKeys() {
    register_test_views_ = false;
    locale_ = "en_GB.UTF-8";
    accessible_ = true;
  }
  void SetUp() override {
    const char* manager = std::getenv("KELO_GUI_TEST_WM");
    if (!manager || !*manager) GTEST_SKIP() << "which window takes the keys is the window manager's";
    ASSERT_GE(atspi_init(), 0);
    ASSERT_NO_FATAL_FAILURE(KeloProgram::SetUp());
  }

  // The next dialog of that title, none of those answered (a wizard
  // answered stands on top for a moment when the form above it goes), on
  // top of its parent and active: the keys go there.
  Window WaitDialog(pid_t kelo, const std::string& title) {
    Window dialog = 0;
    const bool shown = WaitUntil([&] {
      dialog = windows_.DialogOnTop(kelo);
      return dialog != 0 && std::find(answered_.begin(), answered_.end(), dialog) == answered_.end() &&
             windows_.Title(dialog) == title;
    }, kStepBound);
    return shown ? dialog : 0;
  }
  // The row shows the keyboard's focus as a user sees it before typing:
  // its label selected, its value framed by the focus ring. Whether the
  // keys typed then are kept is for what comes of them to tell.
  bool RowFocused(Window dialog, wxPoint row) const {
    return WaitUntil([&] {
      const wxImage image = windows_.Capture(dialog);
      if (!image.IsOk()) return false;
      const auto selected = [&](wxRect area) {
        return CountPixels(image.GetSubImage(area.Intersect(wxRect(image.GetSize()))), kSelected, 24);
      };
      return selected(wxRect(40, row.y - 4, 60, 8)) > 200 && selected(wxRect(row.x - 4, row.y - 10, 200, 20)) > 100;
    }, kStepBound);
  }
  // Typed into the focused row, taken with Enter.
  bool TypeIntoFocusedRow(Window dialog, wxPoint row, const std::string& text) const {
    return RowFocused(dialog, row) && testing::TypeText(text) && testing::PressKeys("Return");
  }
  bool TypeIntoRow(Window dialog, wxPoint row, const std::string& text) const {
    return testing::ClickIn(dialog, row.x, row.y) && TypeIntoFocusedRow(dialog, row, text);
  }
  bool Click(Window dialog, wxPoint (*place)(wxSize)) const {
    const wxPoint at = place(windows_.Capture(dialog).GetSize());
    return testing::ClickIn(dialog, at.x, at.y);
  }
  // The dialog is gone from the top once answered.
  bool Answered(pid_t kelo, Window dialog) {
    answered_.push_back(dialog);
    return WaitUntil([&] { return windows_.DialogOnTop(kelo) != dialog; }, kStepBound);
  }
  // The password form with its rows typed, each after a click; the Enter
  // of the last row confirms it.
  void AnswerForm(pid_t kelo, const std::vector<std::string>& rows, const std::string& shot) {
    const Window form = WaitDialog(kelo, kFormCaption);
    ASSERT_NE(form, 0u) << shot << "\n" << Log();
    for (size_t row = 0; row < rows.size(); ++row) {
      if (row + 1 == rows.size()) windows_.KeepDrawn(form, shot);
      ASSERT_TRUE(TypeIntoRow(form, Places::FormRow(static_cast<int>(row)), rows[row])) << shot << " row " << row;
    }
    ASSERT_TRUE(Answered(kelo, form)) << shot << ": the form stays";
  }
  testing::ManagedWindows windows_;
  std::vector<Window> answered_;
};

TEST_F(FirstStartKeys, NamesTypedAtOnceReachTheUserFileAndTheFormSaysWhyItWaitsForTheRepetition) {
  const pid_t kelo = Spawn({bin("kelo")}, "kelo.log");
  ASSERT_GT(kelo, 0);

  // The company wizard: its first row, the company's name, takes the name
  // typed at once.
  const Window company = WaitDialog(kelo, kWizardsCaption);
  ASSERT_NE(company, 0u) << Log();
  ASSERT_TRUE(RowFocused(company, Places::PageRow(0))) << "no row has the focus";
  windows_.KeepDrawn(company, "first-keys-company");
  ASSERT_TRUE(TypeIntoFocusedRow(company, Places::PageRow(0), kCompany));
  windows_.KeepDrawn(company, "first-keys-company-typed");
  ASSERT_TRUE(Click(company, Places::PageOk));
  ASSERT_TRUE(Answered(kelo, company)) << "the wizard stays: the company's name typed was not kept";

  // The company's password, confirmed before it is repeated: a box above
  // the form says why the form waits; after it, the repetition's row takes
  // what is typed.
  const Window form = WaitDialog(kelo, kFormCaption);
  ASSERT_NE(form, 0u) << Log();
  ASSERT_TRUE(TypeIntoRow(form, Places::FormRow(0), kCompanyPassword));
  windows_.KeepDrawn(form, "first-keys-company-password");
  ASSERT_TRUE(Click(form, Places::FormOk));
  Window box = 0;
  ASSERT_TRUE(WaitUntil([&] {
    box = windows_.DialogOnTop(kelo);
    return box != 0 && box != form && windows_.TransientFor(box) == form &&
           windows_.KeepDrawn(box, "first-keys-not-repeated");
  }, kStepBound)) << "no box above the form";
  std::string said;
  EXPECT_TRUE(WaitUntil([&] {
    return (said = AccessibleTexts(kelo, kFormCaption)).find(kNotRepeated) != std::string::npos;
  }, kStepBound)) << said;
  ASSERT_TRUE(testing::PressKeys("Return"));
  ASSERT_TRUE(WaitUntil([&] { return windows_.DialogOnTop(kelo) == form; }, kStepBound))
      << "the form does not come back";
  ASSERT_TRUE(TypeIntoFocusedRow(form, Places::FormRow(1), kCompanyPassword)) << "the repetition's row has no focus";
  ASSERT_TRUE(Answered(kelo, form)) << "the repeated password is not taken";

  // The users wizard: the first name typed at once, the last name after a
  // click on its row.
  const Window users = WaitDialog(kelo, kWizardsCaption);
  ASSERT_NE(users, 0u) << Log();
  ASSERT_TRUE(RowFocused(users, Places::PageRow(0))) << "no row has the focus";
  windows_.KeepDrawn(users, "first-keys-users");
  ASSERT_TRUE(TypeIntoFocusedRow(users, Places::PageRow(0), kFirstName));
  ASSERT_TRUE(TypeIntoRow(users, Places::PageRow(1), kLastName));
  windows_.KeepDrawn(users, "first-keys-users-typed");
  // A password that the administrators' policy refuses, repeated: the form
  // takes it, the security engine refuses it, and the page says why.
  ASSERT_TRUE(Click(users, Places::PageOk));
  ASSERT_NO_FATAL_FAILURE(AnswerForm(kelo, {kCompanyPassword}, "first-keys-users-company-password"));
  ASSERT_NO_FATAL_FAILURE(AnswerForm(kelo, {kShortPassword, kShortPassword}, "first-keys-users-short-password"));
  ASSERT_TRUE(WaitUntil([&] {
    return windows_.DialogOnTop(kelo) == users &&
           (said = AccessibleTexts(kelo, kWizardsCaption)).find(kTooShort) != std::string::npos;
  }, kStepBound)) << said;
  windows_.KeepDrawn(users, "first-keys-users-password-refused");
  ASSERT_TRUE(Click(users, Places::PageOk));
  ASSERT_NO_FATAL_FAILURE(AnswerForm(kelo, {kCompanyPassword}, "first-keys-users-company-password-again"));
  ASSERT_NO_FATAL_FAILURE(AnswerForm(kelo, {kUserPassword, kUserPassword}, "first-keys-users-password"));
  // No data sheet; then Finish, which the choice page offers first.
  const Window print = WaitDialog(kelo, "Print");
  ASSERT_NE(print, 0u) << Log();
  ASSERT_TRUE(testing::PressKeys("Escape"));
  ASSERT_TRUE(Answered(kelo, print));
  ASSERT_TRUE(WaitUntil([&] { return windows_.DialogOnTop(kelo) == users; }, kStepBound))
      << "the choice page does not follow";
  windows_.KeepDrawn(users, "first-keys-users-finish");
  ASSERT_TRUE(testing::PressKeys("Return"));
  ASSERT_TRUE(Answered(kelo, users));
  ASSERT_TRUE(WaitUntil([&] {
    const std::vector<Window> own = windows_.Of(kelo);
    return own.size() == 1 && windows_.TransientFor(own.back()) == 0;
  }, kStepBound)) << "the main window is not left alone";

  PostExit();
  ASSERT_EQ(WaitExit(kelo, kStepBound), 0) << Log();
  EXPECT_EQ(NamesHeldBy(DataFolder() / "Kelo.vus", {kCompany, kFirstName, kLastName}), "1\n1\n1\n");
}

}  // namespace
}  // namespace kelo::main
