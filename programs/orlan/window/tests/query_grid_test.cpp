// The paged grid under a virtual display: pages by its buttons, clicked as
// a person would, the limit rule and the row colours.
#include "programs/orlan/window/query_grid.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>

#include <memory>
#include <string>

#include "programs/orlan/core/mem_logger.h"
#include "programs/orlan/core/message_log.h"
#include "programs/orlan/window/tests/cli_database.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/child_window.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan {
namespace {

using kelo::ui::testing::ClickOn;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// PagedQuery cuts the closing semicolon and the blanks around it before it appends the limit,
// because a LIMIT written after the semicolon would lie outside the statement. With offset 0 only
// the count follows, as in "LIMIT 500"; any other offset comes first, so offset 500 and count 500
// give "LIMIT 500,500". kAllRows appears as the plain count 100000000. The third case has a
// semicolon in a literal and another before a line break, and only the latter goes.
TEST(PagedQuery, TheLimitFollowsTheQueryAndALiteralKeepsItsSemicolon) {
  struct Case {
    const char* query;
    std::int64_t offset;
    std::int64_t count;
    const char* paged;
  };
  const Case cases[] = {
      {"SELECT * FROM t;", 0, 500, "SELECT * FROM t LIMIT 500;"},
      {"SELECT * FROM t", 500, 500, "SELECT * FROM t LIMIT 500,500;"},
      {"SELECT 'a;b' FROM t ; \n", 0, 500, "SELECT 'a;b' FROM t LIMIT 500;"},
      {"SELECT * FROM t;", 500, kAllRows, "SELECT * FROM t LIMIT 500,100000000;"},
  };
  for (const Case& c : cases) EXPECT_EQ(PagedQuery(c.query, c.offset, c.count), c.paged) << c.query;
}

// Members are destroyed in reverse order, so their order here matters: logger_ refers to log_, and
// db_ holds a file inside folder_. The panel gets a pointer to db_, so the frame has to go before
// the database does. panel_ is a plain pointer that is valid only while frame_ lives.
class QueryGridTest : public ::testing::Test {
 protected:
  // The 1200 rows make two full pages of 500 and a short one of 200. Column n counts from 1, so
  // grid row r shows n = r + 1 as long as the pages are appended in order.
  void SetUp() override {
    testing::OpenCliMade(db_, folder_.path() / "grid.db",
                         "CREATE TABLE t(n INTEGER, a, b, c, d, e, result TEXT, note TEXT);"
                         "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 1200)"
                         " INSERT INTO t SELECT n, '', '', '', '', '', CASE n WHEN 2 THEN 'Fehler' WHEN 4 THEN 'fehler'"
                         " ELSE 'ok' END, 'a;b' FROM k;");
    frame_ = kelo::ui::MakeTopLevelWindow<wxFrame>(nullptr, wxID_ANY, "grid", wxDefaultPosition, wxSize(800, 500));
    panel_ = kelo::ui::MakeChildWindow<QueryGridPanel>(frame_.get(), &db_, true, "odbcGridPanel");
    frame_->Show();
    // The clicks are aimed at what is on the screen, so no test may start before the panel is
    // shown.
    ASSERT_TRUE(WaitUntil([this] { return panel_->IsShownOnScreen(); }));
  }
  void TearDown() override {
    frame_.reset();
    Settle();
  }
  // A failed ASSERT here leaves only this helper, and the calling test runs on. Callers therefore
  // wait for the click's effect themselves.
  void Click(wxButton& button) {
    Settle();
    ASSERT_TRUE(ClickOn(&button));
    Settle();
  }
  // This is not the negation of ButtonsOff: with one button on and the other off both return
  // false, so a check of either one also proves that the two buttons switch together.
  bool ButtonsOn() { return panel_->next_button().IsEnabled() && panel_->all_button().IsEnabled(); }
  bool ButtonsOff() { return !panel_->next_button().IsEnabled() && !panel_->all_button().IsEnabled(); }
  int Rows() { return panel_->grid().GetNumberRows(); }

  MessageLog log_{std::string{}, MessageLogHooks{}};
  CMemLogger logger_{log_};
  kelo::sys::testing::TempFolder folder_{"orlan_query_grid"};
  kelo::sqlite::Database db_;
  kelo::ui::TopLevelWindowPtr<wxFrame> frame_;
  QueryGridPanel* panel_ = nullptr;
};

TEST_F(QueryGridTest, PagesOf500UntilTheLastPageComesBackShort) {
  panel_->SetQuery("SELECT * FROM t;", 500);
  EXPECT_EQ(Rows(), 500);
  EXPECT_EQ(panel_->StatusText(), "Dataset 1 to 500");
  EXPECT_TRUE(ButtonsOn());
  Screenshot(frame_.get(), "orlan_query_grid_first_page");
  Click(panel_->next_button());
  ASSERT_TRUE(WaitUntil([this] { return Rows() == 1000; }));
  EXPECT_TRUE(ButtonsOn());
  Click(panel_->next_button());
  ASSERT_TRUE(WaitUntil([this] { return Rows() == 1200; }));
  EXPECT_EQ(panel_->StatusText(), "Dataset 1 to 1200");
  EXPECT_TRUE(ButtonsOff());
  // Index 1199 is the last of 1200 rows, so the value "1200" shows that the third page was added
  // behind the others and did not replace them.
  EXPECT_EQ(panel_->grid().GetCellValue(1199, 0), "1200");
}

TEST_F(QueryGridTest, ExactlyAPageKeepsTheButtonsOnUntilTheNextPageIsEmpty) {
  panel_->SetQuery("SELECT * FROM t WHERE n <= 500;", 500);
  EXPECT_EQ(Rows(), 500);
  EXPECT_TRUE(ButtonsOn());
  Click(panel_->next_button());
  // The empty second page leaves the row count at 500, so the buttons are the only sign that the
  // click was handled.
  ASSERT_TRUE(WaitUntil([this] { return ButtonsOff(); }));
  EXPECT_EQ(Rows(), 500);
}

// Every row's note is 'a;b', so the filter keeps all 1200. The first page takes 500 and the button
// adds the other 700 behind them. A query cut at its first semicolon would end inside the literal
// and fail.
TEST_F(QueryGridTest, AllRowsLoadsTheRestAndASemicolonInALiteralStays) {
  panel_->SetQuery("SELECT n, note FROM t WHERE note = 'a;b';", 500);
  ASSERT_EQ(Rows(), 500);
  Click(panel_->all_button());
  ASSERT_TRUE(WaitUntil([this] { return Rows() == 1200; }));
  EXPECT_TRUE(ButtonsOff());
  EXPECT_EQ(panel_->grid().GetCellValue(0, 1), "a;b");
}

TEST_F(QueryGridTest, OddRowsAreTintedAndOnlyAnExactFehlerIsRed) {
  panel_->SetQuery("SELECT * FROM t;", 500);
  const wxColour red("#ef395b");
  const wxColour tint(240, 240, 255);
  // Grid rows count from 0, so row 1 is the first tinted one. The word that decides the text
  // colour stands in column 6, while the colour is read from column 0: the result colours cells
  // besides its own.
  wxGrid& grid = panel_->grid();
  EXPECT_EQ(grid.GetCellBackgroundColour(1, 0), tint);
  EXPECT_NE(grid.GetCellBackgroundColour(0, 0), tint);
  EXPECT_EQ(grid.GetCellTextColour(1, 0), red);   // n = 2: "Fehler"
  EXPECT_NE(grid.GetCellTextColour(3, 0), red);   // n = 4: "fehler"
  EXPECT_NE(grid.GetCellTextColour(0, 0), red);
}

TEST_F(QueryGridTest, AFailingOrWritingQueryIsLoggedWithItsStepAndKeepsTheGrid) {
  struct Case {
    const char* query;
    const char* logged;
  };
  const Case cases[] = {
      {"SELECT * FROM missing;", "EID1: 1:no such table"},
      {"DELETE FROM t;", "EID1: the query is no SELECT"},
  };
  for (const Case& c : cases) {
    panel_->SetQuery(c.query, 500);
    EXPECT_EQ(panel_->grid().GetCellValue(0, 0), "No data");
    ASSERT_FALSE(log_.entries().empty());
    EXPECT_NE(log_.entries().back().text.find(c.logged), std::string::npos) << log_.entries().back().text;
  }
  // The count comes from the same connection the grid used, so 1200 proves that the DELETE was
  // refused before it touched a row.
  auto count = db_.Prepare("SELECT COUNT(*) FROM t");
  ASSERT_TRUE(count && count->Step() == kelo::sqlite::Statement::StepResult::kRow);
  EXPECT_EQ(count->ColumnInt64(0), 1200);
}

}  // namespace
}  // namespace kelo::orlan
