// The instrument selection as the main window shows it: the program's
// instrument list in the panel, filled once the start-up tasks ran, and the
// window's notice 814 narrowing it to the free instruments and back.
#include <gtest/gtest.h>
#include <wx/choice.h>

#include <string>

#include "assign/orlan/core/mem_logger.h"
#include "assign/orlan/selection/instr_select_panel.h"
#include "assign/orlan/selection/selectable_list.h"
#include "assign/orlan/window/main_frame.h"
#include "assign/orlan/window/notifications.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan {
namespace {

using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// Runs a real main frame over in-memory databases and checks the row count of its list together
// with the text of its selection choice. The frame must report its start-up done before the
// instrument view is shown. Each later step then waits for a row count before it reads the choice.
TEST(SelectionViewTest, TheWindowsListShowsTheInstrumentsNotDeletedAndItsNoticeNarrowsThem) {
  kelo::sqlite::Database main_db;
  kelo::sqlite::Database memory_db;
  // Each ":memory:" open makes a separate database, so the table created next exists in main_db
  // alone.
  ASSERT_TRUE(main_db.Open(":memory:") && memory_db.Open(":memory:"));
  // Row 3 is the one marked deleted, which leaves 1, 2 and 4 for the full list. Of those, 2 is a
  // container and 4 has a parent, so only row 1 is neither.
  ASSERT_TRUE(main_db.Run("CREATE TABLE tblInstruments (InstrID INTEGER PRIMARY KEY, InstrName TEXT,"
                          " InstrIsDeleted INT, InstrIsContainer INT, InstrIsTemplate INT, InstrHasParent INT,"
                          " fkInstrStatID INT, fkInstrCritID INT, fkInstrExtStatID INT, InstrHasChildren INT);"
                          "INSERT INTO tblInstruments VALUES (1, 'Schere', 0, 0, 0, 0, 1, 0, 0, 0),"
                          " (2, 'Sieb', 0, 1, 0, 0, 1, 0, 0, 0), (3, 'Alt', 1, 0, 0, 0, 1, 0, 0, 0),"
                          " (4, 'Inhalt', 0, 0, 0, 1, 1, 0, 0, 0);")
                  .ok());
  MessageLog log{std::string{}, MessageLogHooks{}};
  CMemLogger logger{log};
  MainFrameContext context;
  // The context holds plain pointers to these locals; they are declared before the frame and so
  // outlive it, even when an ASSERT returns early.
  context.log = &log;
  context.main_db = &main_db;
  context.memory_db = &memory_db;
  auto frame = kelo::ui::MakeTopLevelWindow<MainFrame>(std::move(context));
  frame->Show();
  ASSERT_TRUE(WaitUntil([&] { return frame->startup_done(); }));
  frame->ShowInstrumentView({});
  auto& list = frame->instrument_list();
  ASSERT_TRUE(WaitUntil([&] { return list.row_count() == 3; }));
  EXPECT_EQ(frame->instrument_selection().choice().GetStringSelection(), "All");
  Settle();
  kelo::ui::testing::Screenshot(frame.get(), "orlan_main_instrument_selection");

  // The expected counts go 3, 1, 3, so no wait can be met by the rows of the step before.
  PostNotice(*frame, kNoticeSelectionMode, 1, {});
  ASSERT_TRUE(WaitUntil([&] { return list.row_count() == 1; }));
  EXPECT_EQ(frame->instrument_selection().choice().GetStringSelection(), "Free instruments");
  PostNotice(*frame, kNoticeSelectionMode, 0, {});
  ASSERT_TRUE(WaitUntil([&] { return list.row_count() == 3; }));
  EXPECT_EQ(frame->instrument_selection().choice().GetStringSelection(), "All");
  frame.reset();
  Settle();
}

}  // namespace
}  // namespace kelo::orlan
