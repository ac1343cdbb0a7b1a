/*
 * Checks how instrument rows become the entries of a load: the counter that numbers an addition,
 * the text and rules of a drag, the picture chosen for a row, and the tree read from the database.
 * The first four tests need no database. The others get a small one built afresh for each test and
 * read it through one PackRows object, whose log lines are collected so that a test can count
 * them.
 */
#include "programs/releasedialog/core/pack_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/releasedialog/testing/sqlite_fixture.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::release {
namespace {

TEST(LoadCounter, RunsFromOneTo9999ThenZero) {
  LoadCounter counter;
  EXPECT_EQ(counter.Next(), 1);
  // The loop makes 9997 calls, for 2 to 9998, so the next call is the one that reaches the upper
  // end.
  for (int added = 2; added < 9999; ++added) counter.Next();
  EXPECT_EQ(counter.Next(), 9999);
  EXPECT_EQ(counter.Next(), 0);
  EXPECT_EQ(counter.Next(), 1);
}

// A colon ends an id rather than separating two, so "17:23" yields 17 alone. Pieces that are empty
// or no number are passed over without ending the parse.
TEST(DroppedIds, EachIdNeedsItsColon) {
  const struct {
    const char* text;
    std::vector<long> ids;
  } cases[] = {
      {"tblInstruments:17", {}},  // the table name is no id, and 17 has no colon
      {"17:23:", {17, 23}},       {"17", {}},    {"17::23:", {17, 23}},
      {"x:17:", {17}},            {"", {}},      {"17:23", {17}},
  };
  for (const auto& check : cases) EXPECT_EQ(ParseDroppedIds(check.text), check.ids) << check.text;
}

// A candidate is group-or-root, has an id, the id, and its parent count. With a parentless
// instrument selected, set members are left out; with members alone, all of them go. One group in
// the selection empties the whole drag.
TEST(DragSelection, TopLevelInstrumentsWinAndGroupsStopTheDrag) {
  const DragCandidate member_a{false, true, 5, 1}, member_b{false, true, 6, 1}, single{false, true, 9, 0};
  const DragCandidate sets_item{true, false, 0, 0}, no_id{false, false, 0, 0};
  const struct {
    std::vector<DragCandidate> selection;
    std::string text;
    std::vector<std::size_t> dragged;
  } cases[] = {
      {{member_a, single}, "9:", {1}},
      {{member_a, member_b}, "5:6:", {0, 1}},
      {{single, sets_item}, "", {}},
      {{no_id}, "", {}},
  };
  for (const auto& check : cases) {
    const DragSelection drag = SelectDrag(check.selection);
    EXPECT_EQ(drag.text, check.text);
    EXPECT_EQ(drag.dragged, check.dragged) << check.text;
  }
}

// Criterion 2 and status 3 give 2*5+3 = 13; having children adds 35, making 48, and having a
// parent adds 70, making 83.
TEST(RowImage, ReadsTheParentCountUnderTheSchemasSpelling) {
  const dbDataset set({wxVariant(2L, "fkInstrCritID"), wxVariant(3L, "fkInstrStatID"),
                       wxVariant(true, "InstrHasChildren"), wxVariant(0L, "InstrHasParent")});
  EXPECT_EQ(RowImage(set), 48);
  const dbDataset member({wxVariant(2L, "fkInstrCritID"), wxVariant(3L, "fkInstrStatID"),
                          wxVariant(false, "InstrHasChildren"), wxVariant(1L, "InstrHasParent")});
  EXPECT_EQ(RowImage(member), 83);
}

// A set 1 holding 2 and 3, 3 holding 4; 5 and 6 hold each other; 7 is
// withdrawn and 8 deleted.
class PackRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string sql = std::string(testing::kInstrumentTables) +
        "INSERT INTO tblInstruments VALUES (1,'Set','S1',2,3,1,0,1,0,0,0,1), (2,'Clamp','',0,0,0,1,0,0,0,0,0),"
        "(3,'Tray','',0,0,1,1,1,0,0,0,0), (4,'Hook','',0,0,0,1,0,0,0,0,0), (5,'Loop A','',0,0,1,1,1,0,0,0,0),"
        "(6,'Loop B','',0,0,1,1,1,0,0,0,0), (7,'Gone','',0,0,0,1,0,0,0,2,0), (8,'Deleted','',0,0,0,1,0,0,1,0,0);"
        "INSERT INTO tblInstrContains VALUES (1,2),(1,3),(3,4),(1,7),(1,8),(5,6),(6,5);";
    ASSERT_EQ(testing::MakeDatabase(folder_ / "MastData.db", sql), "");
    ASSERT_TRUE(database_.Open((folder_ / "MastData.db").string()));
  }
  std::vector<PackNode> Load(long id, long counter) {
    std::vector<PackNode> entries;
    kelo::sqlite::Outcome failure;
    EXPECT_TRUE(rows_.LoadEntries(id, counter, entries, failure)) << failure.message;
    return entries;
  }

  // Members are destroyed in reverse order, so the folder outlives the database opened in it, and
  // rows_ goes before the database and log it uses.
  kelo::sys::testing::TempFolder folder_{"release_pack"};
  kelo::sqlite::Database database_;
  std::vector<std::string> log_;
  PackRows rows_{database_, [this](const std::string& line) { log_.push_back(line); }};
};

// Writes a node and its contents as nested brackets, so one string comparison checks both order
// and depth.
std::string Names(const PackNode& node) {
  std::string names = node.row.GetField("InstrName").GetString().utf8_string();
  if (node.contents.empty()) return names;
  names += "(";
  for (const PackNode& content : node.contents) names += Names(content) + (&content == &node.contents.back() ? "" : " ");
  return names + ")";
}

// Instruments 7 and 8 are also contained in the set but must not appear. The counter has to reach
// the deepest level, here the hook two levels down.
TEST_F(PackRowsTest, ASetComesWithItsContentsAllUnderItsCounter) {
  const std::vector<PackNode> entries = Load(1, 42);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(Names(entries[0]), "Set(Clamp Tray(Hook))");
  EXPECT_EQ(entries[0].contents[1].contents[0].row.GetLong("CounterID"), 42);
  EXPECT_EQ(entries[0].row.GetLong("HaveParent"), 0);
  EXPECT_EQ(entries[0].contents[0].row.GetLong("HaveParent"), 1);
  EXPECT_TRUE(log_.empty());
}

// The repeated instrument is still shown, but its contents are not followed again. The second load
// enters the same cycle from its other end and must add no log line.
TEST_F(PackRowsTest, ACycleIsFollowedOnceAndLoggedOnce) {
  EXPECT_EQ(Names(Load(5, 1)[0]), "Loop A(Loop B(Loop A))");
  EXPECT_EQ(Names(Load(6, 2)[0]), "Loop B(Loop A(Loop B))");
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("instrument 5"), std::string::npos) << log_[0];
}

TEST_F(PackRowsTest, HiddenAndMissingInstrumentsBringNothing) {
  EXPECT_TRUE(Load(7, 1).empty());
  EXPECT_TRUE(Load(99, 1).empty());
  std::vector<dbDataset> rows;
  kelo::sqlite::Outcome failure;
  // Asked for on its own, the hook still reports a parent, because the tray contains it.
  ASSERT_TRUE(rows_.InstrumentRows(4, rows, failure));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].GetLong("HaveParent"), 1);
  // Without the containment table the query fails, which must come back as false with a failure
  // set, unlike an unknown id, which succeeds with no entries.
  ASSERT_TRUE(database_.Run("DROP TABLE tblInstrContains").ok());
  EXPECT_FALSE(rows_.InstrumentRows(4, rows, failure));
  EXPECT_FALSE(failure.ok());
}

}  // namespace
}  // namespace kelo::release
