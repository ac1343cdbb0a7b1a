// The instrument and load list on a fixture database, under a virtual
// display; its cells read back as the control asks for them.
#include "programs/orlan/lists/instrument_list.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/sizer.h>

#include <filesystem>
#include <memory>

#include "programs/orlan/lists/list_rules.h"
#include "kits/companion/data/schema.h"
#include "platform/ui/child_window.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan::lists {
namespace {

using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// A field left out of the list reads as 0 in the icon rules, so each case names only the fields
// that matter to it.
DbRow Row(std::vector<std::pair<const char*, std::int64_t>> values) {
  std::vector<Field> fields;
  for (const auto& [name, value] : values) fields.push_back({name, value});
  return DbRow(std::move(fields));
}

TEST(ListRulesTest, TableNamesIconsAndTexts) {
  EXPECT_EQ(TableNameOf("SELECT * FROM vwLoadUnion", ""), "vwLoadUnion");
  // This text also contains "tblLoad", so it fails if the shorter name is allowed to win.
  EXPECT_EQ(TableNameOf("SELECT * FROM tblLoadTemplate", ""), "tblLoadTemplate");
  EXPECT_EQ(TableNameOf("SELECT * FROM tblInstruments", ""), "tblInstruments");
  // The explicit name wins over a query on another table.
  EXPECT_EQ(TableNameOf("SELECT * FROM vwLoadUnion", "tblInstruments"), "tblInstruments");
  EXPECT_EQ(TableNameOf("SELECT 1", ""), "");

  constexpr int kCount = kStatusIconCount;
  struct Case {
    DbRow row;
    const char* table;
    std::optional<int> icon;
  };
  // With 153 icons, the instruments in order: 2 + 5 * 3 = 17; 1 + 5 + 35 + 70 = 111; external
  // state 2 replaces 34 by 150; external state 6 gives 147; deletion beats external state 1 and
  // gives 152; 3 + 5 * 30 = 153 is no instrument icon; external state 3 still gives 151 for that
  // row; a state of -1 gives none. The loads: 140 with nothing set, 140 + 1 + 2 = 143, 146 for a
  // process, and none for a negative process id, with or without assignments.
  const Case cases[] = {
      {Row({{"fkInstrStatID", 2}, {"fkInstrCritID", 3}}), kInstrumentTable, 17},
      {Row({{"fkInstrStatID", 1}, {"fkInstrCritID", 1}, {"InstrHasChildren", 1}, {"InstrHasParent", 2}}),
       kInstrumentTable, 111},
      {Row({{"fkInstrStatID", 4}, {"fkInstrCritID", 6}, {"fkInstrExtStatID", 2}}), kInstrumentTable, kCount - 3},
      {Row({{"fkInstrExtStatID", 6}}), kInstrumentTable, kCount - 6},
      {Row({{"fkInstrExtStatID", 1}, {"InstrIsDeleted", 1}}), kInstrumentTable, kCount - 1},
      {Row({{"fkInstrStatID", 3}, {"fkInstrCritID", 30}}), kInstrumentTable, std::nullopt},
      {Row({{"fkInstrStatID", 3}, {"fkInstrCritID", 30}, {"fkInstrExtStatID", 3}}), kInstrumentTable, kCount - 2},
      {Row({{"fkInstrStatID", -1}}), kInstrumentTable, std::nullopt},
      {Row({}), "vwLoadUnion", 140},
      {Row({{"LoadAssignedDevice", 1}, {"LoadAssignedProcess", 1}}), "vwLoadUnion", 143},
      {Row({{"fkLoadProcID", 5}}), "tblLoad", 146},
      {Row({{"fkLoadProcID", -1}, {"LoadAssignedDevice", 1}, {"LoadAssignedProcess", 1}}), "tblLoad", std::nullopt},
      {Row({{"fkLoadProcID", -1}}), "tblLoad", std::nullopt},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The rows have no names, so the case number tells which one failed.
    EXPECT_EQ(RowIcon(cases[i].row, cases[i].table, kCount), cases[i].icon) << "case " << i;
  }
  // The first code has blanks and gives its last word; the second has none and is used whole.
  EXPECT_EQ(ContainerLabel("ABC 12 TRAY-7", "Tray"), "TRAY-7 - Tray");
  EXPECT_EQ(ContainerLabel("TRAY-7", "Tray"), "TRAY-7 - Tray");
  EXPECT_EQ(HeaderText(3, kInstrumentTable), "  Display: 3 - Instruments");
  EXPECT_EQ(HeaderText(2, "vwLoadUnion"), "  Display: 2 \u2013 Loads");
}

// Each test gets its own database file, image list and frame. Open builds the list, still
// suspended, and Column reads its cells without waiting for a paint.
class InstrumentListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folder.
    folder_ = std::filesystem::temp_directory_path() /
              ("kelo_lists_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was broken off may have left a folder of the same name.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    ASSERT_TRUE(db_.Open((folder_ / "MastData.db").string()));
    ASSERT_TRUE(kelo::controller::data::ApplySchema(db_, "MastData.db").ok());
    // The ids are not in the order of the names: sorted by name the rows are 1, 3 and 17, so a
    // test that mixes up row and id fails. The view gives one load whose id equals the tray's.
    ASSERT_TRUE(db_.Run("INSERT INTO tblInstruments (InstrID, InstrName, InstrScanID, InstrIsContainer, InstrCount, "
                        "fkInstrStatID, fkInstrCritID) VALUES (1, 'Scissors', 'S1', 0, 1, 2, 1), "
                        "(17, 'Tray', 'ABC 12 TRAY-7', 1, 1, 0, 0), (3, 'Swabs', '', 0, 10, 4, 0);"
                        "CREATE VIEW vwLoadUnion AS SELECT 17 AS LoadID, 'Load 17' AS LoadText;")
                    .ok());
    icons_ = std::make_unique<wxImageList>(16, 16, true, kStatusIconCount);
    wxBitmap bitmap(16, 16);
    // The images are blank, since only their number counts: an index is valid when it is below
    // 153.
    for (int i = 0; i < kStatusIconCount; ++i) icons_->Add(bitmap);
  }
  void TearDown() override {
    // The window goes first, because its list points to the database and the icons; the folder
    // goes last, once the file in it is closed.
    frame_.reset();
    Settle();
    db_.Close();
    std::filesystem::remove_all(folder_);
  }
  InstrListCtrl& Open(long flags) {
    frame_ = kelo::ui::MakeTopLevelWindow<wxFrame>(nullptr, wxID_ANY, "list", wxDefaultPosition, wxSize(400, 300));
    ListServices services;
    services.db = &db_;
    services.icons = icons_.get();
    services.log = [this](int level, const std::string& text) { log_.emplace_back(level, text); };
    // The frame owns the list, so this pointer is good only until the frame is reset.
    list_ = kelo::ui::MakeChildWindow<InstrListCtrl>(frame_.get(), services, flags);
    auto sizer = std::make_unique<wxBoxSizer>(wxVERTICAL);
    sizer->Add(list_, 1, wxEXPAND);
    frame_->SetSizer(sizer.release());  // the frame owns its sizer
    frame_->Show();
    frame_->Layout();
    EXPECT_TRUE(WaitUntil([this] { return list_->IsShownOnScreen(); }));
    return *list_;
  }
  std::vector<std::string> Column(long column) const {
    std::vector<std::string> texts;
    // The item count includes a placeholder line, so a list without rows gives one text, not none.
    for (long row = 0; row < list_->GetItemCount(); ++row) texts.push_back(list_->OnGetItemText(row, column).utf8_string());
    return texts;
  }

  std::filesystem::path folder_;
  kelo::sqlite::Database db_;
  std::unique_ptr<wxImageList> icons_;
  std::vector<std::pair<int, std::string>> log_;
  kelo::ui::TopLevelWindowPtr<wxFrame> frame_;
  InstrListCtrl* list_ = nullptr;
};

constexpr char kBase[] = "SELECT * FROM tblInstruments ORDER BY InstrName";
// The text is bound to ?1 and the wildcard is joined on in SQL, so the filter matches the
// beginning of a name: "S" finds Scissors and Swabs but not Tray.
constexpr char kFilter[] = "SELECT * FROM tblInstruments WHERE InstrName LIKE ?1 || '%' ORDER BY InstrName";

// Follows the stored queries through suspension, enabling and requeries, and checks by the row
// count that storing a pair does not load it.
TEST_F(InstrumentListTest, QueriesWaitForEnablingAndTheBaseQueryRunsOnlyTheFirstTime) {
  // The lowest of the mode bits in 210 is 2, the others being 16, 64 and 128.
  InstrListCtrl& list = Open(210);
  EXPECT_EQ(list.mode(), 2);
  // This call already counts as the first one although the list is suspended, so the later
  // SetQueries does not run its query.
  list.SetQueries(kBase, kFilter, "");
  list.RunQuery(kBase, "");
  list.FilterQuery("Sc");
  list.RequeryList();
  EXPECT_EQ(list.state(), InstrListCtrl::State::kSuspended);
  EXPECT_EQ(list.row_count(), 0u);

  list.EnableQueries();
  list.SetQueries("SELECT * FROM tblInstruments WHERE InstrID = 1", kFilter, "");
  EXPECT_EQ(list.row_count(), 0u) << "a later SetQueries only stores";
  // The pair stored last is the one that runs, not the one given during the suspension.
  list.RequeryList();
  EXPECT_EQ(Column(2), std::vector<std::string>{"Scissors"});

  // After a query of its own, the next requery runs the pair stored since.
  list.RunQuery(kBase, "");
  EXPECT_EQ(list.row_count(), 3u);
  list.SetQueries("SELECT * FROM tblInstruments WHERE InstrID = 17", kFilter, "");
  list.RequeryList();
  EXPECT_EQ(Column(2), std::vector<std::string>{"Tray"});
}

// Takes one list through rows, filter, empty result and error, so each step also shows that the
// state before it was replaced.
TEST_F(InstrumentListTest, RowsHeaderFilterAndDragText) {
  InstrListCtrl& list = Open(2);
  list.EnableQueries();
  list.SetQueries(kBase, kFilter, "");
  EXPECT_EQ(list.table_name(), "tblInstruments");
  EXPECT_EQ(Column(2), (std::vector<std::string>{"Scissors", "Swabs", "Tray"}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"1", "10", "1"}));
  // Row 0 is Scissors with state 2 and class 1: 2 + 5 * 1 = 7.
  EXPECT_EQ(list.OnGetItemImage(0), 7);
  EXPECT_EQ(list.HeaderLabel(), "  Display: 3 - Instruments");
  // Row 2 is the tray with id 17. SELECT * gives the columns in the table's order, so this also
  // needs InstrID to be the first column of the schema.
  EXPECT_EQ(list.DragText(2), "tblInstruments:17");
  Screenshot(frame_.get(), "orlan_list_instruments");

  // The filter text is a value, never part of the statement.
  list.FilterQuery("S");
  EXPECT_EQ(Column(2), (std::vector<std::string>{"Scissors", "Swabs"}));
  // The requery must run the filter again and not fall back to the base query.
  list.RequeryList();
  EXPECT_EQ(Column(2), (std::vector<std::string>{"Scissors", "Swabs"}));
  list.FilterQuery("x' OR '1'='1");
  // As a bound value the text is the beginning of no name, so the placeholder is the only line.
  EXPECT_EQ(Column(2), std::vector<std::string>{"(No data)"});
  list.FilterQuery("");
  EXPECT_EQ(list.row_count(), 3u);

  list.RunQuery("SELECT * FROM tblMissing", "");
  EXPECT_EQ(list.state(), InstrListCtrl::State::kError);
  EXPECT_EQ(Column(2), std::vector<std::string>{"(Error: SQL error)"});
  // The error text stands in the name column alone; the icon column of the same line stays blank.
  EXPECT_EQ(Column(0), std::vector<std::string>{""});
  ASSERT_FALSE(log_.empty());
  // 1 is SQLite's general error code. Only the beginning is compared, as the rest of the text is
  // SQLite's own.
  EXPECT_EQ(log_.back().second.rfind("Query Fehler #1:", 0), 0u) << log_.back().second;
}

TEST_F(InstrumentListTest, ModeOneShowsContainersByTheirScanCodeAndLoadsByTheirText) {
  InstrListCtrl& list = Open(1);
  // In mode 1 the control makes no columns itself, and the header text is set only on a column
  // that exists.
  list.AppendColumn("", wxLIST_FORMAT_LEFT, 300);
  list.EnableQueries();
  // RunQuery needs no earlier SetQueries when it is given a query.
  list.RunQuery("SELECT * FROM tblInstruments WHERE InstrID = 17", "");
  EXPECT_EQ(Column(0), std::vector<std::string>{"TRAY-7 - Tray"});
  list.RunQuery("SELECT * FROM vwLoadUnion", "");
  EXPECT_EQ(list.table_name(), "vwLoadUnion");
  // The view has no instrument fields; the text comes from its second column, and the id below
  // from its first.
  EXPECT_EQ(Column(0), std::vector<std::string>{"Load 17"});
  EXPECT_EQ(list.DragText(0), "vwLoadUnion:17");
  EXPECT_EQ(list.HeaderLabel(), "  Display: 1 \u2013 Loads");
}

}  // namespace
}  // namespace kelo::orlan::lists
