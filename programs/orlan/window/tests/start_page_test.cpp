// The start page under a virtual display: its forms, the login typed into
// its fields against the python3 controller peer, its links.
#include <gtest/gtest.h>
#include <wx/combo.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "programs/orlan/core/auth_provider.h"
#include "programs/orlan/core/mem_logger.h"
#include "programs/orlan/forms/user_list_popup.h"
#include "programs/orlan/window/main_frame.h"
#include "programs/orlan/window/start_page.h"
#include "programs/orlan/core/testing/login_peer.h"
#include "kits/companion/launcher/program_launcher.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan {
namespace {

using kelo::ui::testing::ClickOn;
using kelo::ui::testing::PressKey;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::TypeText;
using kelo::ui::testing::WaitUntil;

using testing::LoginPeer;

// Stands in for the program launcher while it lives: the constructor installs it and keeps the
// previous one, the destructor puts that one back. No process is started; each StartCompanion call
// is noted as the program, a blank and the first argument, so further arguments are not recorded.
class RecordingLauncher : public kelo::app::IProgramLauncher {
 public:
  RecordingLauncher() : previous_(kelo::app::SetProgramLauncher(this)) {}
  ~RecordingLauncher() override { kelo::app::SetProgramLauncher(previous_); }
  bool StartCompanion(const std::string& program, const std::vector<std::string>& arguments) override {
    started.push_back(program + " " + (arguments.empty() ? std::string() : arguments.front()));
    return true;
  }
  // Reports failure and records nothing, so a start by this way would not show up in the list.
  int RunToEnd(const std::string&, const std::vector<std::string>&) override { return -1; }
  std::vector<std::string> started;

 private:
  kelo::app::IProgramLauncher* previous_;
};

// Holds what a window under test needs, in an order that matters: the folder comes before the
// peer, which writes its capture into it, and the frame comes last, so it is destroyed before the
// log, database and provider it points to.
class StartPageTest : public ::testing::Test {
 protected:
  StartPageTest() : folder_("orlan_start"), peer_(testing::kPeerKey, (folder_.path() / "capture").string()) {}

  void SetUp() override { ASSERT_NE(peer_.port(), 0); }
  // The frame goes first, then Settle() lets the events it left behind run. Tests that open
  // several windows in a loop also call this by hand; with no frame open the reset does nothing.
  void TearDown() override {
    frame_.reset();
    Settle();
  }

  // The users text is put into the INSERT as it stands, so it must be a valid list of SQL rows. A
  // second call in one test needs the frame gone and the database closed first, because the
  // provider is replaced and tblUser is created anew.
  void Open(const std::string& users = "(4, 'alice', 'Packing', 0), (5, 'slow', 'Packing', 0)", int wait_ms = 5000) {
    ASSERT_TRUE(db_.Open(":memory:"));
    ASSERT_TRUE(db_.Run("CREATE TABLE tblUser(UserID INTEGER, UserText VARCHAR(50), UserGroup VARCHAR(50),"
                        " UserDeleted INTEGER); INSERT INTO tblUser VALUES " + users + ";")
                    .ok());
    AuthSettings settings;
    settings.port = peer_.port();
    settings.client_key = testing::kPeerKey;
    // Two limits are at work: this one belongs to the provider, wait_ms to the window. A wait_ms
    // below 2500, such as 300 or 400, makes the window give up first.
    settings.timeout_ms = 2500;
    auth_ = std::make_unique<AuthProvider>(settings);
    MainFrameContext context;
    context.log = &log_;
    context.main_db = &db_;
    context.auth = auth_.get();
    context.login_wait_ms = wait_ms;
    context.program_folder = folder_.path().string();
    frame_ = kelo::ui::MakeTopLevelWindow<MainFrame>(std::move(context));
    frame_->Show();
    ASSERT_TRUE(WaitUntil([this] { return frame_->start_page().IsShownOnScreen(); }));
    Settle();
  }

  wxWindow* Field(int id) { return frame_->start_page().FindWindow(id); }
  // What a person does: the name into the user field, the password into
  // its field, Enter.
  void TypeLogin(const std::string& user, const std::string& password) {
    // The user field is a combo control, so the click is placed near its left edge, in the text
    // part and away from the drop button at the right.
    ASSERT_TRUE(ClickOn(Field(kUserFieldId), wxPoint(10, 10)));
    ASSERT_TRUE(TypeText(user));
    ASSERT_TRUE(ClickOn(Field(kPasswordFieldId)));
    ASSERT_TRUE(TypeText(password));
    ASSERT_TRUE(PressKey(WXK_RETURN));
  }
  bool FormIs(StartPageForm form) { return frame_->start_page_form() == form; }
  std::string PageText() { return frame_->start_page().ToText().ToStdString(wxConvUTF8); }
  // Sends the link event straight to the page instead of clicking, so a command can be tried
  // whether or not the current form shows a link for it. The handler runs within ProcessEvent;
  // Settle() is for what it posts.
  void Follow(const std::string& link) {
    wxHtmlLinkEvent clicked(frame_->start_page().GetId(), wxHtmlLinkInfo(wxString::FromUTF8(link)));
    clicked.SetEventObject(&frame_->start_page());
    frame_->start_page().GetEventHandler()->ProcessEvent(clicked);
    Settle();
  }

  kelo::sys::testing::TempFolder folder_;
  LoginPeer peer_;
  kelo::sqlite::Database db_;
  std::unique_ptr<AuthProvider> auth_;
  MessageLog log_{std::string{}, MessageLogHooks{}};
  CMemLogger logger_{log_};
  kelo::ui::TopLevelWindowPtr<MainFrame> frame_;
};

// Each case opens a fresh window and logs in once. The page's text, the menu items and the
// provider must agree on the result: only the right password leaves a user set and the instrument
// and logout items enabled.
TEST_F(StartPageTest, ATypedLoginShowsTheFormOfItsAnswer) {
  struct Case {
    const char* user;
    const char* password;
    int wait_ms;
    StartPageForm form;
    const char* shows;
    const char* screenshot;
  };
  const Case cases[] = {
      {"alice", "right", 5000, StartPageForm::kLoggedIn, "Logged in: alice", "orlan_start_logged_in"},
      {"alice", "wrong", 5000, StartPageForm::kWrongPassword, "(wrong password)", "orlan_start_wrong_password"},
      {"silent", "any", 400, StartPageForm::kTimeOut, "(timeout)", "orlan_start_timeout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user + std::string("/") + c.password);
    // The old frame still points to the database and provider that Open() replaces, so it is
    // removed first. Closing the database drops its in-memory tables; otherwise creating tblUser
    // would fail in the second round.
    TearDown();
    db_.Close();
    Open("(4, 'alice', 'Packing', 0), (6, 'silent', 'Packing', 0)", c.wait_ms);
    // Taken before anything is typed, and only in the one case that logs in, so the picture is
    // made once.
    if (c.form == StartPageForm::kLoggedIn) Screenshot(frame_.get(), "orlan_start_logged_out");
    TypeLogin(c.user, c.password);
    ASSERT_TRUE(WaitUntil([&] { return FormIs(c.form); }));
    EXPECT_NE(PageText().find(c.shows), std::string::npos) << PageText();
    const bool logged_in = c.form == StartPageForm::kLoggedIn;
    EXPECT_EQ(frame_->IsMenuEnabled(kIdManageInstruments), logged_in);
    EXPECT_EQ(frame_->IsMenuEnabled(kIdLogout), logged_in);
    EXPECT_EQ(auth_->HasUser(), logged_in);
    Screenshot(frame_.get(), c.screenshot);
  }
}

// Where a word of the page is drawn, in the page's client coordinates.
wxPoint WordPoint(wxHtmlWindow& page, const wxString& word) {
  // Goes through the page's terminal cells in order and takes the first whose text, trimmed at
  // both ends, equals the word exactly. If none does, wxDefaultPosition is returned, which callers
  // must check before clicking.
  const wxHtmlContainerCell* root = page.GetInternalRepresentation();
  for (wxHtmlTerminalCellsInterator cell(root->GetFirstTerminal(), root->GetLastTerminal()); cell; ++cell) {
    if (cell->ConvertToText(nullptr).Trim().Trim(false) != word) continue;
    // A cell's position is relative to the whole document, so the scroll offset is taken off, then
    // half the cell's size is added to hit its middle. A cell at (40, 20) of 60 by 16 on an
    // unscrolled page gives (70, 28).
    return page.CalcScrolledPosition(cell->GetAbsPos()) + wxPoint(cell->GetWidth() / 2, cell->GetHeight() / 2);
  }
  return wxDefaultPosition;
}

// The locker opens the clipboard and closes it when it goes out of scope. An empty result can mean
// that it could not be opened, that it holds no text or that the text is empty.
std::string ClipboardText() {
  wxClipboardLocker open;
  wxTextDataObject text;
  if (!open) return {};
  if (!wxTheClipboard->GetData(text)) return {};
  return text.GetText().ToStdString(wxConvUTF8);
}

void SetClipboardText(const std::string& value) {
  wxClipboardLocker open;
  if (!open) return;
  // The clipboard takes ownership of the data object, so it is not deleted here.
  wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(value)));
}

TEST_F(StartPageTest, CtrlCCopiesTheSelectedWordAndWithoutASelectionNothing) {
  Open();
  StartPageWindow& page = frame_->start_page();
  const wxPoint welcome = WordPoint(page, "Welcome");
  ASSERT_NE(welcome, wxDefaultPosition);
  // A known text goes in first, so that a copy made without a selection would be seen as a change.
  SetClipboardText("before");
  // A click on the page's empty part selects nothing.
  ASSERT_TRUE(ClickOn(&page, wxPoint(page.GetClientSize().x - 5, page.GetClientSize().y - 5)));
  ASSERT_TRUE(PressKey('c', wxMOD_CONTROL));
  Settle();
  EXPECT_EQ(ClipboardText(), "before");
  // A double click selects the word; the password field keeps the focus.
  ASSERT_TRUE(ClickOn(&page, welcome));
  ASSERT_TRUE(ClickOn(&page, welcome));
  ASSERT_TRUE(WaitUntil([&] { return !page.SelectionToText().empty(); }));
  Screenshot(frame_.get(), "orlan_start_page_selection");
  ASSERT_TRUE(PressKey('c', wxMOD_CONTROL));
  // The selected word with the blank after it, as the page selects it.
  const std::string selected = page.SelectionToText().ToStdString(wxConvUTF8);
  // Compares only the beginning, since the selection may run past the word; the clipboard must
  // then equal the whole selection.
  EXPECT_EQ(selected.rfind("Welcome", 0), 0u) << selected;
  ASSERT_TRUE(WaitUntil([&] { return ClipboardText() == selected; })) << ClipboardText();
}

TEST_F(StartPageTest, LogoutDisablesTheInstrumentViewsAndShowsTheStartPageAlone) {
  Open();
  TypeLogin("alice", "right");
  ASSERT_TRUE(WaitUntil([&] { return FormIs(StartPageForm::kLoggedIn); }));
  // The instrument pane is opened first, so that its being hidden after the logout is a real
  // change and not its starting state.
  Follow("cmd:Instruments");
  ASSERT_TRUE(frame_->panes().IsPaneShown("InstrumentPane"));

  Follow("cmd:Logout");
  EXPECT_TRUE(FormIs(StartPageForm::kLoggedOut));
  EXPECT_FALSE(auth_->HasUser());
  EXPECT_TRUE(frame_->panes().IsPaneShown("WelcomePane"));
  EXPECT_FALSE(frame_->panes().IsPaneShown("InstrumentPane"));
  for (const int id : {kIdManageInstruments, kIdInstrumentSelection, kIdDisplayImage, kIdAuditTrail, kIdLogout}) {
    EXPECT_FALSE(frame_->IsMenuEnabled(id)) << id;
  }
  // Logging out does not lock everything: the settings stay within reach without a user.
  EXPECT_TRUE(frame_->IsMenuEnabled(kIdSettings));
}

TEST_F(StartPageTest, EnterTwiceWhileALoginIsPendingStartsOneWait) {
  Open();
  TypeLogin("slow", "any");
  // TypeLogin has already pressed Enter once; this is the second press, sent while the answer for
  // this user is still due.
  ASSERT_TRUE(PressKey(WXK_RETURN));
  ASSERT_TRUE(WaitUntil([&] { return FormIs(StartPageForm::kLoggedIn); }));
  EXPECT_EQ(frame_->login_waits_started(), 1);
  // The provider takes one check at a time: the second Enter came while
  // the first was running.
  EXPECT_EQ(peer_.Captured().size(), 1u);
}

TEST_F(StartPageTest, AnAnswerAfterTheTimeOutChangesNothing) {
  // The window waits just 300 ms here, against the provider's 2500, so the time-out form appears
  // while the check is still running.
  Open("(5, 'slow', 'Packing', 0)", 300);
  TypeLogin("slow", "any");
  ASSERT_TRUE(WaitUntil([&] { return FormIs(StartPageForm::kTimeOut); }));
  // Lets the provider's check come to its end and the window handle what that posted. Only then do
  // the expectations below cover the late answer.
  auth_->WaitForLogin();
  Settle();
  EXPECT_TRUE(FormIs(StartPageForm::kTimeOut));
  EXPECT_FALSE(auth_->HasUser());
  EXPECT_FALSE(frame_->IsMenuEnabled(kIdManageInstruments));
}

TEST_F(StartPageTest, UserNamesReachTheUserFieldAsWrittenAndTheirSeparatorNever) {
  struct Case {
    const char* rows;
    std::vector<std::string> offered;
  };
  // A name with a colon is left out of the list, while quotes and angle brackets stay as stored.
  // If the only user is 'c:d', nothing remains and the list offers kNoUserChoice alone.
  const Case cases[] = {
      {"(1, 'o\"<&x', 'Packing', 0), (2, 'c:d', 'Packing', 0), (3, 'bob', 'Packing', 0)", {"o\"<&x", "bob"}},
      {"(2, 'c:d', 'Packing', 0)", {kNoUserChoice}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    TearDown();
    db_.Close();
    Open(c.rows);
    auto* field = dynamic_cast<wxComboCtrl*>(Field(kUserFieldId));
    ASSERT_NE(field, nullptr);
    auto* rows = dynamic_cast<forms::wxListViewComboPopup*>(field->GetPopupControl());
    ASSERT_NE(rows, nullptr);
    std::vector<std::string> offered;
    for (long i = 0; i < rows->GetItemCount(); ++i) offered.push_back(rows->GetItemText(i).ToStdString(wxConvUTF8));
    EXPECT_EQ(offered, c.offered);
  }
  // The page source is built directly here, as the controls above show only the decoded names. In
  // an attribute the quote, the angle bracket and the ampersand must be escaped, or the name would
  // end the attribute early.
  StartPageValues values;
  values.users_ready = true;
  values.user_names = {"o\"<&x"};
  EXPECT_NE(BuildStartPage(values).find("user=\"o&quot;&lt;&amp;x\""), std::string::npos);
  values.form = StartPageForm::kLoggedIn;
  // The outer bold tags belong to the page, the escaped ones to the name, so a name that looks
  // like markup is shown as text.
  values.logged_in_user = "<b>&";
  EXPECT_NE(BuildStartPage(values).find("<b>&lt;b&gt;&amp;</b>"), std::string::npos);
}

TEST_F(StartPageTest, OnlyTheExactHelpCommandOpensTheManualAndLinkHomeTheHomePage) {
  // The manual is written into the temporary folder that Open() passes to the window as its
  // program folder.
  std::ofstream(folder_.path() / "Manual_Orlan_EN.pdf") << "%PDF";
  RecordingLauncher launcher;
  Open();
  const std::string manual = "xdg-open " + (folder_.path() / "Manual_Orlan_EN.pdf").string();
  struct Case {
    const char* link;
    size_t opened;
  };
  // The counts add up over the cases: the first two links open the manual, the other three leave
  // the count at 2. So the case of the prefix does not matter, but that of the command does, and
  // the prefix is required.
  const Case cases[] = {{"CMD:Help", 1}, {"cmd:Help", 2}, {"cmd:help", 2}, {"cmd:", 2}, {"Help", 2}};
  for (const Case& c : cases) {
    Follow(c.link);
    EXPECT_EQ(launcher.started.size(), c.opened) << c.link;
  }
  EXPECT_EQ(launcher.started.front(), manual);
  Follow("cmd:LinkHome");
  ASSERT_EQ(launcher.started.size(), 3u);
  EXPECT_EQ(launcher.started.back(), "xdg-open https://www.quorvane.example");
}

}  // namespace
}  // namespace kelo::orlan
