// The main window under a virtual display: views, the pane buttons and the
// menu commands as the toolkit delivers them.
#include "programs/orlan/window/main_frame.h"

#include <gtest/gtest.h>
#include <wx/aui/dockart.h>
#include <wx/menu.h>

#include <memory>
#include <optional>
#include <string>

#include "programs/orlan/core/mem_logger.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan {
namespace {

using kelo::ui::testing::ClickOn;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// Opens the main window, sends it menu commands, view calls and a click, and checks which panes
// are shown and which menu items are ticked. Open takes the database and the language, since the
// audit tests depend on them, and has to be called before the other helpers, which use frame_.
// Choose delivers a command as the menu bar would and lets the event loop run, so the state can be
// read straight after it. Failures of the audit command are read from the shared log.
class MainFrameTest : public ::testing::Test {
 protected:
  void Open(const kelo::sqlite::Database* main_db = nullptr, const std::string& language = "EN") {
    MainFrameContext context;
    context.log = &log_;
    context.main_db = main_db;
    context.language_code = language;
    frame_ = kelo::ui::MakeTopLevelWindow<MainFrame>(std::move(context));
    frame_->Show();
    ASSERT_TRUE(WaitUntil([this] { return frame_->IsShownOnScreen(); }));
    Settle();
  }
  void TearDown() override {
    frame_.reset();
    Settle();
  }
  // What the menu bar sends when the item is chosen.
  void Choose(int id) {
    wxCommandEvent chosen(wxEVT_MENU, id);
    chosen.SetEventObject(frame_->GetMenuBar());
    // ProcessEvent runs the handler before it returns; Settle then covers what the handler left in
    // the queue.
    frame_->GetEventHandler()->ProcessEvent(chosen);
    Settle();
  }
  bool Shown(const std::string& pane) { return frame_->panes().IsPaneShown(pane); }

  // The log is declared before the frame that holds a pointer to it, so it is destroyed after the
  // frame.
  MessageLog log_{std::string{}, MessageLogHooks{}};
  CMemLogger logger_{log_};
  kelo::ui::TopLevelWindowPtr<MainFrame> frame_;
};

TEST_F(MainFrameTest, StartsOnTheWelcomePaneAloneAndResetViewBringsTheInstrumentViewBack) {
  Open();
  EXPECT_TRUE(Shown("WelcomePane"));
  for (const char* pane : {"LogPane", "IntrPicPane", "AuditPanel", "InstrumentPane", "InstrumentList"}) {
    EXPECT_FALSE(Shown(pane)) << pane;
  }
  Screenshot(frame_.get(), "orlan_main_home");

  Choose(kIdManageInstruments);
  // The message window is opened as well, to give the reset a pane to hide and a menu tick to
  // clear.
  Choose(kIdMessageWindow);
  ASSERT_TRUE(Shown("InstrumentPane"));
  ASSERT_TRUE(Shown("LogPane"));
  Screenshot(frame_.get(), "orlan_main_instruments");

  // Three panes belong to the view that comes back. The log pane goes, and the ticks of the menu
  // have to follow the panes in both directions.
  Choose(kIdResetView);
  ASSERT_TRUE(WaitUntil([this] { return Shown("InstrumentPane"); }));
  EXPECT_TRUE(Shown("InstrumentList"));
  EXPECT_TRUE(Shown("IntrPicPane"));
  EXPECT_FALSE(Shown("LogPane"));
  EXPECT_FALSE(Shown("WelcomePane"));
  EXPECT_FALSE(frame_->IsMenuChecked(kIdMessageWindow));
  EXPECT_TRUE(frame_->IsMenuChecked(kIdInstrumentSelection));
}

TEST_F(MainFrameTest, AViewOfEmptyOrUnbuiltNamesShowsOnlyThePanesThatAreThere) {
  Open();
  // Brings up the instrument panes first, so that the next view has something to hide.
  frame_->ShowInstrumentView({});
  // Blank names fill the places of a view that needs fewer panes and are passed over. The layout
  // changes on screen with the call to Update.
  frame_->panes().ShowPanes({"AuditPanel", "", ""});
  frame_->panes().Update();
  for (const char* pane : {"WelcomePane", "InstrumentPane", "InstrumentList", "IntrPicPane", "LogPane"}) {
    EXPECT_FALSE(Shown(pane)) << pane;
  }
  EXPECT_TRUE(Shown("AuditPanel"));
  // The instrument workflows' panes are not built yet.
  frame_->panes().ShowPanes({"LoadPane", "InstrumentList", ""});
  frame_->panes().Update();
  EXPECT_FALSE(Shown("AuditPanel"));
  EXPECT_TRUE(Shown("InstrumentList"));
  // Asking the pane manager for an unknown name gives a pane info that is not OK, which shows that
  // naming LoadPane did not create it.
  EXPECT_FALSE(frame_->panes().GetPane("LoadPane").IsOk());
}

TEST_F(MainFrameTest, ClosingTheMessageWindowByItsButtonUnchecksItsMenuItem) {
  Open();
  Choose(kIdMessageWindow);
  ASSERT_TRUE(frame_->IsMenuChecked(kIdMessageWindow));
  // The button has no rectangle until the pane has been laid out and drawn, and a click on an
  // empty one would miss.
  ASSERT_TRUE(WaitUntil([this] { return !frame_->panes().PaneButtonRect("LogPane", wxAUI_BUTTON_CLOSE).IsEmpty(); }));
  Screenshot(frame_.get(), "orlan_main_message_window");

  const wxRect close = frame_->panes().PaneButtonRect("LogPane", wxAUI_BUTTON_CLOSE);
  // Aims at the middle of the button: with x 100 and width 14 the click is at 107.
  ASSERT_TRUE(ClickOn(frame_.get(), wxPoint(close.x + close.width / 2, close.y + close.height / 2)));
  ASSERT_TRUE(WaitUntil([this] { return !Shown("LogPane"); }));
  EXPECT_FALSE(frame_->IsMenuChecked(kIdMessageWindow));

  // Choosing the item again must show the pane. Had the close left the window's state at "shown",
  // this command would work as a toggle and hide it.
  Choose(kIdMessageWindow);
  EXPECT_TRUE(Shown("LogPane"));
  EXPECT_TRUE(frame_->IsMenuChecked(kIdMessageWindow));
}

TEST_F(MainFrameTest, OnlyAReinitWithAPositiveIdOpensAnInstrument) {
  struct Case {
    const char* argument;
    // No value means that the argument opens nothing and the notebook keeps the id it had.
    std::optional<long> opened;
  };
  const Case cases[] = {
      {"", std::nullopt},          {"REINIT:0", std::nullopt}, {"REINIT:ab", std::nullopt},
      {"REINIT", std::nullopt},    {"REINIT:17", 17},          {"OTHER:17", std::nullopt},
  };
  Open();
  for (const Case& c : cases) {
    // The cases run on one window, so the expected id depends on the one before. After REINIT:17
    // the notebook holds 17, and OTHER:17 has to leave it there.
    const std::int64_t before = frame_->instrument_notebook().selected_id();
    frame_->ShowInstrumentView(c.argument);
    EXPECT_TRUE(Shown("InstrumentPane")) << c.argument;
    EXPECT_EQ(frame_->instrument_notebook().selected_id(), c.opened.value_or(before)) << c.argument;
  }
}

TEST_F(MainFrameTest, TheAuditCommandReadsTheQueryOfTheLanguage) {
  kelo::sqlite::Database db;
  ASSERT_TRUE(db.Open(":memory:"));
  ASSERT_TRUE(db.Execute("CREATE TABLE tblOrlanQueries (QueryName TEXT, QuerySQL TEXT)"));
  // A doubled quote stands for one quote inside an SQL string, so the stored text is SELECT 'de',
  // a query that returns its own language as its one cell.
  ASSERT_TRUE(db.Execute("INSERT INTO tblOrlanQueries VALUES ('qryAuditTrailEN', 'SELECT ''en'''),"
                         "('qryAuditTrailDE', 'SELECT ''de''')"));
  Open(&db, "DE");
  Choose(kIdAuditTrail);
  EXPECT_TRUE(Shown("AuditPanel"));
  EXPECT_FALSE(Shown("WelcomePane"));
  EXPECT_EQ(frame_->audit_grid().query(), "SELECT 'de'");
  EXPECT_EQ(frame_->audit_grid().page_size(), kAuditRowLimit);
  // The cell shows that the query was run and not just looked up.
  EXPECT_EQ(frame_->audit_grid().grid().GetCellValue(0, 0), "de");
}

TEST_F(MainFrameTest, AnAuditQueryThatFailsIsLoggedAndChangesNoView) {
  kelo::sqlite::Database db;
  // The database is open but has no tables, so looking up the audit query itself fails.
  ASSERT_TRUE(db.Open(":memory:"));
  Open(&db, "EN");
  Choose(kIdAuditTrail);
  EXPECT_TRUE(Shown("WelcomePane"));
  EXPECT_FALSE(Shown("AuditPanel"));
  ASSERT_FALSE(log_.entries().empty());
  // rfind with position 0 can match at the start alone, so this tests for a prefix. The 1 is
  // SQLite's general error code, and what follows the prefix is left open.
  EXPECT_EQ(log_.entries().back().text.rfind("Audittrail database error: 1:no such table", 0), 0u)
      << log_.entries().back().text;
}

TEST_F(MainFrameTest, WithoutDatabasesTheAuditCommandDoesNothing) {
  Open();
  // With no database in the context the command must return quietly: no change of view and no log
  // entry.
  Choose(kIdAuditTrail);
  EXPECT_TRUE(Shown("WelcomePane"));
  EXPECT_TRUE(log_.entries().empty());
}

}  // namespace
}  // namespace kelo::orlan
