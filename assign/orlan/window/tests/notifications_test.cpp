// The main window's notices, posted as the program's parts post them and
// handled from its queue.
#include "assign/orlan/window/notifications.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <memory>
#include <string>

#include "assign/orlan/core/mem_logger.h"
#include "assign/orlan/window/main_frame.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan {
namespace {

using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// Runs a real main window against a log and a login provider owned by the fixture. The frame keeps
// pointers to both, so it must be gone before they are.
class NotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainFrameContext context;
    context.log = &log_;
    context.auth = &auth_;
    frame_ = kelo::ui::MakeTopLevelWindow<MainFrame>(std::move(context));
    frame_->Show();
    ASSERT_TRUE(WaitUntil([this] { return frame_->IsShownOnScreen(); }));
    Settle();
  }
  void TearDown() override {
    frame_.reset();
    Settle();
  }
  // Posting only queues the notice; Settle lets the window handle it, so a test can check the
  // result right after this returns.
  void Post(int code, long id = 0, const std::string& text = {}, void* sender = nullptr) {
    PostNotice(*frame_, code, id, text, sender);
    Settle();
  }
  bool Shown(const std::string& pane) { return frame_->panes().IsPaneShown(pane); }

  MessageLog log_{std::string{}, MessageLogHooks{}};
  CMemLogger logger_{log_};
  AuthProvider auth_{AuthSettings{}};
  // Declared last so that it is destroyed first, even if TearDown did not reset it.
  kelo::ui::TopLevelWindowPtr<MainFrame> frame_;
};

TEST_F(NotificationsTest, ALogEntryShowsTheHiddenMessageWindowOnce) {
  Post(kNoticeLogEntry, 0, "first");
  EXPECT_TRUE(Shown("LogPane"));
  EXPECT_TRUE(frame_->IsMenuChecked(kIdMessageWindow));
  // Shown already: it stays so (a toggle would hide it).
  Post(kNoticeLogEntry, 0, "second");
  // Two entries are needed to tell showing from toggling: a toggle would pass the first check and
  // fail here.
  EXPECT_TRUE(Shown("LogPane"));
  EXPECT_TRUE(frame_->IsMenuChecked(kIdMessageWindow));
}

TEST_F(NotificationsTest, WithoutALoadViewTheLoadNoticesChangeNothing) {
  // The perspective string describes the whole layout, so comparing it before and after catches a
  // change to any pane, not just to those named in the test.
  const std::string perspective = frame_->panes().SavePerspective().ToStdString();
  Post(kNoticeLoadChanged, 12, "UPDATE");
  Post(kNoticeLoadChanged, 12, "CLEAR");
  Post(kNoticeLoadContent, 12);
  EXPECT_EQ(frame_->panes().SavePerspective().ToStdString(), perspective);
  EXPECT_TRUE(Shown("WelcomePane"));
}

// The two editors differ by mode: 1 for a new instrument, which has nothing opened, and 3 for
// editing, which has opened exactly the id from the notice.
TEST_F(NotificationsTest, ANewInstrumentWithoutIdOpensAnEmptyEditorAndDisablesTheWindowUntilItCloses) {
  Post(kNoticeNewInstrument, 0);
  InstrumentNotebook* editor = frame_->FloatingEditor("NewInstrumentPane");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->mode(), 1);
  EXPECT_TRUE(editor->opened().empty());
  EXPECT_FALSE(frame_->IsEnabled());
  Screenshot(frame_.get(), "orlan_main_new_instrument");

  // Stands in for a click on the pane's close button. ProcessEvent runs the handlers at once, so
  // the window's state can be checked without settling.
  wxAuiManagerEvent close(wxEVT_AUI_PANE_CLOSE);
  close.SetManager(&frame_->panes());
  close.SetPane(&frame_->panes().GetPane("NewInstrumentPane"));
  frame_->GetEventHandler()->ProcessEvent(close);
  EXPECT_TRUE(frame_->IsEnabled());

  Post(kNoticeEditInstrument, 17);
  InstrumentNotebook* edit = frame_->FloatingEditor("EditInstrumentPane");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->mode(), 3);
  ASSERT_EQ(edit->opened().size(), 1u);
  EXPECT_EQ(edit->opened().front(), 17);
}

// The sender's address decides, not the text: both notices have the same form, but the first comes
// from an unrelated object and must leave the menu and the status bar alone.
TEST_F(NotificationsTest, OnlyTheProgramsOwnLoginProviderNamesTheUser) {
  int stranger = 0;
  Post(kNoticeLoginUser, 0, "Login\x04" "mallory", &stranger);
  EXPECT_FALSE(frame_->IsMenuEnabled(kIdLogout));
  EXPECT_NE(frame_->GetStatusBar()->GetStatusText(1), "mallory");
  // The literal is split because a hex escape takes in every hex digit that follows, and the name
  // starts with one.
  Post(kNoticeLoginUser, 0, "Login\x04" "alice", &auth_);
  EXPECT_TRUE(frame_->IsMenuEnabled(kIdLogout));
  EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(1), "alice");
}

TEST_F(NotificationsTest, NotebookNoticesReachItOnlyWhileItIsShown) {
  // Sent while the start page is up, this notice is dropped and not kept for later: after the view
  // is shown only the second one is there.
  Post(kNoticeInstrumentPage, 3, "hidden");
  EXPECT_TRUE(frame_->instrument_notebook().notices().empty());
  frame_->ShowInstrumentView({});
  Post(kNoticeInstrumentPage, 4, "shown");
  ASSERT_EQ(frame_->instrument_notebook().notices().size(), 1u);
  EXPECT_EQ(frame_->instrument_notebook().notices().front().second, "shown");
  Post(kNoticeAddInstrumentPage, 9);
  EXPECT_EQ(frame_->instrument_notebook().opened().back(), 9);
}

}  // namespace
}  // namespace kelo::orlan

namespace kelo::orlan {
namespace {

// The task timer with short ticks on a main and a memory database.
class TaskTimerTest : public ::testing::Test {
 protected:
  // The exchange table already holds a row for the instruments table before the window starts;
  // this is the stale notice of the first test. The temp-table row carries the statements from
  // which the copy in the memory database is made.
  void SetUp() override {
    ASSERT_TRUE(main_.Open(":memory:"));
    ASSERT_TRUE(memory_.Open(":memory:"));
    ASSERT_TRUE(main_.Run("CREATE TABLE tblTempTables(TmpTableName, TmpTableDDL, TmpTableSelector, TmpTablePostProcess);"
                          "INSERT INTO tblTempTables VALUES ('tblInstruments',"
                          " 'CREATE TABLE tblInstruments(InstrID, InstrName)', 'SELECT * FROM tblInstruments', '');"
                          "CREATE TABLE tblInstruments(InstrID, InstrName); INSERT INTO tblInstruments VALUES (1, 'a');"
                          "CREATE TABLE tblUpdateExch(UpdTarget TEXT, UpdTableName TEXT);"
                          "INSERT INTO tblUpdateExch VALUES ('ORLAN', 'tblInstruments');")
                    .ok());
    MainFrameContext context;
    context.log = &log_;
    context.main_db = &main_;
    context.memory_db = &memory_;
    // Short ticks keep the waits in the tests brief.
    context.task_tick_ms = 20;
    frame_ = kelo::ui::MakeTopLevelWindow<MainFrame>(std::move(context));
    frame_->Show();
  }
  void TearDown() override {
    frame_.reset();
    Settle();
  }
  // Joins the names in the memory copy in id order, so rows 1 'a' and 2 'b' give "ab"; a copy that
  // cannot be queried gives an empty string.
  std::string Names() {
    std::string names;
    auto select = memory_.Prepare("SELECT InstrName FROM tblInstruments ORDER BY InstrID");
    while (select && select->Step() == kelo::sqlite::Statement::StepResult::kRow) names += select->ColumnText(0);
    return names;
  }

  kelo::sqlite::Database main_;
  kelo::sqlite::Database memory_;
  MessageLog log_{std::string{}, MessageLogHooks{}};
  CMemLogger logger_{log_};
  kelo::ui::TopLevelWindowPtr<MainFrame> frame_;
};

// The copy is filled at startup without counting as a reload, so the counter stays 0 despite the
// old row. Only the row added afterwards raises it to 1.
TEST_F(TaskTimerTest, StaleNoticesGoUnhandledAndANewOneReloadsTheCopy) {
  ASSERT_TRUE(WaitUntil([this] { return frame_->startup_done(); }));
  EXPECT_EQ(Names(), "a");
  EXPECT_EQ(frame_->instrument_reloads(), 0);
  // The new notice spells the table name in capitals, so the test also covers matching without
  // regard to case.
  ASSERT_TRUE(main_.Run("INSERT INTO tblInstruments VALUES (2, 'b');"
                        "INSERT INTO tblUpdateExch VALUES ('ORLAN', 'TBLINSTRUMENTS');")
                  .ok());
  ASSERT_TRUE(WaitUntil([this] { return frame_->instrument_reloads() == 1; }));
  EXPECT_EQ(Names(), "ab");
}

TEST_F(TaskTimerTest, TheCloseCountdownClosesTheWindow) {
  ASSERT_TRUE(WaitUntil([this] { return frame_->startup_done(); }));
  bool closed = false;
  frame_->Bind(wxEVT_CLOSE_WINDOW, [&closed](wxCloseEvent& event) {
    closed = true;
    // The veto, with no Skip(), keeps the default handler from destroying the frame, which the
    // fixture still owns and resets in TearDown.
    event.Veto();
  });
  frame_->StartCloseCountdown();
  ASSERT_TRUE(WaitUntil([&closed] { return closed; }, 5000));
}

}  // namespace
}  // namespace kelo::orlan
