/*
 * Checks how CRenderDivWithTable sizes columns and rows, places cells, moves blocks of rows and
 * draws separators. The tests build tables from boxes of known size, call Render or Layout with a
 * recording target, and compare the cells' outer rectangles or the recorded text with worked-out
 * numbers. A cell set with a null target waits for the next Render or Layout, while one set with a
 * target has its place at once. Several tests lay a table out again, because a repeated pass has
 * to give the same result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "export/layout/render_div_with_childs.h"
#include "export/layout/render_div_with_table.h"
#include "export/layout/testing/render_target_recording.h"
#include "export/layout/tests/layout_test_support.h"

namespace kelo::layout {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using test::FixedBox;
using test::OuterOf;
using test::SizeStyles;
using testing::CRenderTargetRecording;

// The four outer sides stay null and only the inner border is set, so the first cell still begins
// at 0,0 and just the gaps between cells take up room.
CManagedObjectPtr<CRenderStyles> InnerBorderStyles(LONG width) {
  auto styles = MakeManaged<CRenderStyles>();
  styles->SetBorders(MakeManaged<CRenderStyleBorders>(nullptr, nullptr, nullptr, nullptr,
                                                      MakeManaged<CRenderStyleBorder>(width, kColorBlack)));
  return styles;
}

// Three columns: 20 percent with minimum 10, fixed 50 with minimum 40,
// automatic with minimum 30.
std::vector<CManagedObjectPtr<CRenderDivWithContent>> ThreeColumns(CRenderDivWithTable* table) {
  std::vector<CManagedObjectPtr<CRenderDivWithContent>> cells = {
      FixedBox(10, 10, SizeStyles(20, kUnitPercent, 0, kUnitFit)),
      FixedBox(40, 10, SizeStyles(50, kUnitFixed, 0, kUnitFit)),
      FixedBox(30, 10, SizeStyles(0, kUnitAuto, 0, kUnitFit)),
  };
  // No target is passed, so the sizes are settled only when the caller renders the table.
  for (int column = 0; column < 3; ++column) table->SetLine(0, column, cells[column], nullptr);
  return cells;
}

// Without a border, 300 units give 20 % = 60, the fixed 50, and 190 for the automatic column. An
// inner border of 1 costs one unit per column, the last one included: 300 - 3 = 297 is shared, and
// the minimum width is 10 + 40 + 30 + 3 = 83. The 139 in the case table is 59 + 50 + 30, so the
// remaining 158 comes on top of the automatic minimum of 30 and makes 188, from 111 to 299.
TEST(RenderDivWithTable, ColumnsTakeMinimumFixedAndPercentThenShareTheRest) {
  struct Case {
    const char* name;
    LONG inner_border;
    std::vector<CRenderRectangle> cells;
    std::vector<LONG> separators_x;
    LONG min_width;
  } cases[] = {
      {"no inner border", 0, {{0, 0, 60, 10}, {60, 0, 110, 10}, {110, 0, 300, 10}}, {}, 80},
      // 297 is shared: 20 % of it is 59, the automatic column gets 297 - 139.
      {"inner border 1", 1, {{0, 0, 59, 10}, {60, 0, 110, 10}, {111, 0, 299, 10}}, {59, 110}, 83},
  };
  CRenderTargetRecording target;
  for (const Case& c : cases) {
    auto table = MakeManaged<CRenderDivWithTable>(c.inner_border ? InnerBorderStyles(c.inner_border) : nullptr);
    auto cells = ThreeColumns(table);
    EXPECT_EQ(table->GetMinWidth(&target), c.min_width) << c.name;
    EXPECT_TRUE(table->Render(&target, CRenderRectangle(0, 0, 300, 11))) << c.name;
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(OuterOf(cells[i]), c.cells[i]) << c.name << " " << i;
    // A separator stands in the unit right after its column: at 59 after the cell 0 to 59, and at
    // 110 after the cell 60 to 110.
    std::vector<LONG> separators_x;
    for (const auto& separator : table->GetSeparators()) separators_x.push_back(separator->GetFrom(false)->GetX());
    EXPECT_EQ(separators_x, c.separators_x) << c.name << ": none after the last column, none below the row";

    // Laid out again without changes: nothing left to share, the same sizes.
    table->SetDirty(true);
    EXPECT_TRUE(table->Layout(&target));
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(OuterOf(cells[i]), c.cells[i]) << c.name << ", again";
    EXPECT_EQ(table->GetSeparators().size(), c.separators_x.size()) << c.name << ": separators do not pile up";
  }
}

// Each block uses a table of its own, because column widths carry over from one layout to the
// next.
TEST(RenderDivWithTable, SizingCornerCases) {
  CRenderTargetRecording target;
  // Two automatic columns share 101 - 20: 40 each, 1 unit stays over.
  auto shared = MakeManaged<CRenderDivWithTable>(nullptr);
  auto left = FixedBox(10, 10);
  auto right = FixedBox(10, 10);
  shared->SetLine(0, 0, left, nullptr);
  shared->SetLine(0, 1, right, nullptr);
  shared->Render(&target, CRenderRectangle(0, 0, 101, 10));
  EXPECT_EQ(OuterOf(left).GetWidth(), 50);
  EXPECT_EQ(OuterOf(right).GetWidth(), 50);

  // A cell wider than its percentage: the minimum wins, the percentage is not added.
  auto wide = MakeManaged<CRenderDivWithTable>(nullptr);
  // 20 % of 300 is 60, less than the content's 80. Adding both would give 140, taking the
  // percentage alone would cut the content.
  auto cell = FixedBox(80, 10, SizeStyles(20, kUnitPercent, 0, kUnitFit));
  wide->SetLine(0, 0, cell, nullptr);
  wide->Render(&target, CRenderRectangle(0, 0, 300, 10));
  EXPECT_EQ(OuterOf(cell).GetWidth(), 80);

  // A column never shrinks, not even when its widest cell is replaced.
  auto growing = MakeManaged<CRenderDivWithTable>(nullptr);
  growing->SetLine(0, 0, FixedBox(30, 10, SizeStyles(0, kUnitFit, 0, kUnitFit)), &target);
  growing->Render(&target, CRenderRectangle(0, 0, 300, 100));
  // This cell widens the column from 30 to 50. The next call puts a cell of 20 in the same place,
  // which must still be given the 50.
  growing->SetLine(1, 0, FixedBox(50, 10, SizeStyles(0, kUnitFit, 0, kUnitFit)), &target);
  auto narrow = FixedBox(20, 10, SizeStyles(0, kUnitFit, 0, kUnitFit));
  growing->SetLine(1, 0, narrow, &target);
  EXPECT_EQ(OuterOf(narrow).GetWidth(), 50);
}

// Setting cell 2,1 in an empty table creates rows 0 to 2 and columns 0 to 1. GetCell answers null
// both for a place left empty and for one outside the table, so callers need the counts to tell
// them apart. A null cell is refused.
TEST(RenderDivWithTable, SetLineMakesTheRowsAndPlacesUpToTheCell) {
  auto table = MakeManaged<CRenderDivWithTable>(nullptr);
  auto cell = FixedBox(1, 1);
  EXPECT_FALSE(table->SetLine(0, 0, nullptr, nullptr));
  EXPECT_TRUE(table->SetLine(2, 1, cell, nullptr));
  EXPECT_EQ(table->GetLineCount(), 3);
  EXPECT_EQ(table->GetColumnCount(), 2);
  EXPECT_EQ(table->GetCell(0, 1), nullptr);
  EXPECT_EQ(table->GetCell(2, 0), nullptr);
  EXPECT_EQ(table->GetCell(2, 1), cell.Get());
  EXPECT_EQ(table->GetCell(2, 2), nullptr);
}

// The automatic middle row gets what the fitted rows leave of 1000: 1000 - 100 - 50 = 850, from
// 100 to 950. A row added afterwards takes nothing back from it; the table grows past its
// rectangle instead, to 1030.
TEST(RenderDivWithTable, RowsKeepWhatTheyWereGivenAndAFurtherRowRunsBelow) {
  CRenderTargetRecording target;
  auto body = MakeManaged<CRenderDivWithTable>(nullptr);
  auto header = FixedBox(10, 100, SizeStyles(0, kUnitFit, 0, kUnitFit));
  auto middle = FixedBox(10, 0, SizeStyles(0, kUnitFit, 0, kUnitAuto));
  auto footer = FixedBox(10, 50, SizeStyles(0, kUnitFit, 0, kUnitFit));
  body->SetLine(0, 0, header, nullptr);
  body->SetLine(1, 0, middle, nullptr);
  body->SetLine(2, 0, footer, nullptr);
  EXPECT_TRUE(body->Render(&target, CRenderRectangle(0, 0, 100, 1000)));
  EXPECT_EQ(OuterOf(middle), CRenderRectangle(0, 100, 10, 950));
  EXPECT_EQ(OuterOf(footer), CRenderRectangle(0, 950, 10, 1000));

  auto further = FixedBox(10, 30, SizeStyles(0, kUnitFit, 0, kUnitFit));
  // Passing the target places the new row straight away, with no further Render before the checks.
  body->SetLine(3, 0, further, &target);
  EXPECT_EQ(OuterOf(middle).GetHeight(), 850);
  EXPECT_EQ(OuterOf(further), CRenderRectangle(0, 1000, 10, 1030));
  EXPECT_EQ(body->GetHeight(&target), 1030);
}

// The first row uses 50, so a table of 100 has exactly the 50 that the block needs and takes it; a
// table of 99 has 49 and must stay at one row.
TEST(RenderDivWithTable, AppendLinesMovesABlockOnlyIntoRoomEnoughForIt) {
  CRenderTargetRecording target;
  struct Case {
    LONG table_height;  // a first row of 50 is in it
    bool moved;
  } cases[] = {{100, true}, {99, false}};
  for (const Case& c : cases) {
    auto table = MakeManaged<CRenderDivWithTable>(nullptr);
    table->SetLine(0, 0, FixedBox(10, 50, SizeStyles(0, kUnitFit, 0, kUnitFit)), nullptr);
    table->Render(&target, CRenderRectangle(0, 0, 100, c.table_height));
    auto block = MakeManaged<CRenderDivWithTable>(nullptr);
    auto cell = FixedBox(10, 50, SizeStyles(0, kUnitFit, 0, kUnitFit));
    block->SetLine(0, 0, cell, nullptr);
    EXPECT_EQ(table->AppendLines(block, &target), c.moved) << "room " << c.table_height - 50;
    EXPECT_EQ(table->GetLineCount(), c.moved ? 2 : 1);
    EXPECT_EQ(table->GetCell(1, 0), c.moved ? cell.Get() : nullptr);
    // After a move both tables refer to the same cell object, so a change made through one is seen
    // through the other.
    EXPECT_EQ(block->GetCell(0, 0), cell.Get()) << "the block keeps its own reference";
  }
  auto table = MakeManaged<CRenderDivWithTable>(nullptr);
  EXPECT_FALSE(table->AppendLines(nullptr, &target));
}

// The boxes of 60 and 60 do not fit side by side in 100, so they take two lines of 10, and with
// the first row the height is 30. Asking for that height must not use up the pending work: Layout
// still has to give the new row its place from 10 to 30.
TEST(RenderDivWithTable, ATrialSizingLeavesTheRowsToUpdateForTheRealOne) {
  CRenderTargetRecording target;
  auto table = MakeManaged<CRenderDivWithTable>(nullptr);
  table->SetLine(0, 0, FixedBox(100, 10, SizeStyles(0, kUnitFit, 0, kUnitFit)), nullptr);
  table->Render(&target, CRenderRectangle(0, 0, 100, 200));
  // Summing the columns leaves no column change pending, so that only the
  // queue of new cells brings the rows up to date.
  EXPECT_EQ(table->GetWidth(&target), 100);
  // A line box that needs two lines at the column's width of 100.
  auto wrapping = MakeManaged<CRenderDivWithChilds>(SizeStyles(0, kUnitFit, 0, kUnitFit));
  wrapping->AddChild(FixedBox(60, 10), nullptr);
  wrapping->AddChild(FixedBox(60, 10), nullptr);
  table->SetLine(1, 0, wrapping, nullptr);
  EXPECT_EQ(table->GetHeightForWidth(100, &target), 30);
  EXPECT_TRUE(table->Layout(&target));
  EXPECT_EQ(OuterOf(wrapping), CRenderRectangle(0, 10, 100, 30));
}

// Two columns of 10 with one unit between them fill the 21, and so do the two rows. Row 1 has no
// second cell, so the vertical line ends at y 10, while the horizontal one runs the full width.
TEST(RenderDivWithTable, DrawsSeparatorsOnceThenTheCells) {
  CRenderTargetRecording target;
  auto table = MakeManaged<CRenderDivWithTable>(InnerBorderStyles(1));
  table->SetLine(0, 0, FixedBox(10, 10), nullptr);
  table->SetLine(0, 1, FixedBox(10, 10), nullptr);
  table->SetLine(1, 0, FixedBox(10, 10), nullptr);
  // The page body is laid out after every block a stage adds.
  for (int i = 0; i < 3; ++i) {
    table->SetDirty(true);
    table->Render(&target, CRenderRectangle(0, 0, 21, 21));
  }
  EXPECT_TRUE(table->Draw(&target));
  // Three renders must still leave one copy of each line. The fixed boxes themselves record
  // nothing, so the separators are the whole text.
  EXPECT_EQ(target.GetText(),
            "line 10,0 10,10 width 1 color 000000\n"
            "line 0,10 21,10 width 1 color 000000\n");
}

}  // namespace
}  // namespace kelo::layout
