#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/stages/print_content_table.h"
#include "export/stages/tests/stage_test_support.h"

namespace kelo::layout {

using kelo::corelib::MakeManaged;

namespace {

using test::CStageTestProcess;
using test::TextsOf;
using testing::CRenderTargetRecording;

// A table of rows "row 0", "row 1" ... under the title "Numbers".
class CNumbersSource : public CPrintDataSource {
 public:
  explicit CNumbersSource(ULONG rows) : rows_(rows) {}
  CString GetTitle() override { return "Numbers"; }
  ULONG GetRowCount() override { return rows_; }
  ULONG GetColumnCount() override { return 1; }
  CString GetColumnTitle(ULONG) override { return "Number"; }
  CString GetCellText(ULONG row, ULONG) override {
    CString text;
    text.Format("row %lu", static_cast<unsigned long>(row));
    return text;
  }

 private:
  ULONG rows_;
};

class CNumbersContent : public CPrintContentTable {
 public:
  explicit CNumbersContent(ULONG rows) : rows_(rows) {}

 protected:
  bool CreateDataSource() override { return UseDataSource(MakeManaged<CNumbersSource>(rows_)); }

 private:
  ULONG rows_;
};

struct Placed {
  ULONG flags;
  std::vector<std::string> texts;
};

// Prints one page of the content into a box of the height, as the
// protocols stage does, and answers what it placed.
Placed PrintInto(CPrintProcess& process, CPrintContent& content, LONG height, ULONG page, bool at_top) {
  CRenderTargetRecording target;
  process.PreparePage(page, &target, CRenderRectangle(0, 0, 400, height));
  auto box = MakeManaged<CRenderDivWithTable>(nullptr);
  box->Render(&target, CRenderRectangle(0, 0, 400, height));
  content.PrintOnPage(box, &target, page, at_top);
  Placed placed{content.GetFlags(), {}};
  if (!content.TestFlag(kContentNothing | kContentMoveOn)) {
    if (CRenderDivBase* cell = box->GetCell(0, 0)) {
      cell->Draw(&target);
      placed.texts = TextsOf(target.GetText());
    }
  }
  return placed;
}

int RowsIn(const Placed& placed) {
  int rows = 0;
  for (const std::string& text : placed.texts) rows += text.rfind("row ", 0) == 0 ? 1 : 0;
  return rows;
}

// The lowest box height in which a fresh content of that many rows places
// the wanted number of rows on its first page.
LONG HeightFor(CPrintProcess& process, ULONG rows, int wanted, bool at_top) {
  auto fits = [&](LONG height) {
    CNumbersContent probe(rows);
    return probe.Attach(&process) && RowsIn(PrintInto(process, probe, height, 1, at_top)) >= wanted;
  };
  // More room never places fewer rows: halve the range.
  LONG low = 1;
  LONG high = 4000;
  if (!fits(high)) return 0;
  while (low < high) {
    const LONG middle = (low + high) / 2;
    if (fits(middle)) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

TEST(PrintContent, ATableRunsOverPagesUnderItsTitleAndHeading) {
  CStageTestProcess process;
  CNumbersContent content(100);
  ASSERT_TRUE(content.Attach(&process));
  const LONG height = HeightFor(process, 100, 40, false);
  ASSERT_GT(height, 0);
  std::vector<std::pair<std::string, std::string>> first_last;
  for (ULONG page = 1; page <= 3; ++page) {
    Placed placed = PrintInto(process, content, height, page, page > 1);
    ASSERT_GE(placed.texts.size(), 4u);
    EXPECT_EQ(placed.texts[0], "Numbers");
    EXPECT_EQ(placed.texts[1], "Number");
    first_last.emplace_back(placed.texts[3], placed.texts.back() == "" ? placed.texts[placed.texts.size() - 2]
                                                                      : placed.texts.back());
    EXPECT_EQ(placed.flags & (kContentPageFull | kContentComplete), page < 3 ? kContentPageFull : kContentComplete);
  }
  EXPECT_EQ(first_last, (std::vector<std::pair<std::string, std::string>>{
                            {"row 0", "row 39"}, {"row 40", "row 79"}, {"row 80", "row 99"}}));
  // Page 2 again: the same rows.
  Placed again = PrintInto(process, content, height, 2, true);
  EXPECT_EQ(again.texts[3], "row 40");
}

TEST(PrintContent, ATitleWithOneRowAtTheFootOfAPageMovesToTheNextPage) {
  CStageTestProcess process;
  struct Case {
    bool at_top;
    ULONG flag;
    int rows;
  } cases[] = {{false, kContentMoveOn, 0}, {true, kContentPageFull, 1}};
  // The height that takes the title, the heading and exactly one row.
  const LONG height = HeightFor(process, 5, 1, true);
  ASSERT_GT(height, 0);
  for (const Case& c : cases) {
    CNumbersContent content(5);
    ASSERT_TRUE(content.Attach(&process));
    Placed placed = PrintInto(process, content, height, 1, c.at_top);
    EXPECT_TRUE(placed.flags & c.flag) << c.at_top << " flags " << placed.flags;
    EXPECT_EQ(RowsIn(placed), c.rows) << c.at_top;
  }
}

TEST(PrintContent, OnAPageOfItsOwnATableTooTallStillMovesOn) {
  CStageTestProcess process;
  CNumbersContent content(3);
  ASSERT_TRUE(content.Attach(&process));
  // Not even the title fits: at the top of a page it is placed all the
  // same, with its rows, and the page is noted as running over.
  Placed placed = PrintInto(process, content, 5, 1, true);
  EXPECT_FALSE(placed.flags & kContentMoveOn);
  EXPECT_EQ(RowsIn(placed), 1);
  EXPECT_EQ(process.GetOverflowPages(), std::vector<ULONG>{1});
  Placed next = PrintInto(process, content, 5, 2, true);
  EXPECT_EQ(RowsIn(next), 1) << "the next page goes on with the next row";
  ASSERT_GE(next.texts.size(), 4u);
  EXPECT_EQ(next.texts[3], "row 1");
}

TEST(PrintContent, TheFillerColumnIsEmptyAndHasNoBackground) {
  CStageTestProcess process;
  CNumbersContent content(1);
  ASSERT_TRUE(content.Attach(&process));
  CRenderTargetRecording target;
  process.PreparePage(1, &target, CRenderRectangle(0, 0, 400, 300));
  auto box = MakeManaged<CRenderDivWithTable>(nullptr);
  box->Render(&target, CRenderRectangle(0, 0, 400, 300));
  content.PrintOnPage(box, &target, 1, true);
  ASSERT_NE(box->GetCell(0, 0), nullptr);
  box->GetCell(0, 0)->Draw(&target);
  const std::string list = target.GetText();
  // Grey behind the title and the one heading, none behind the filler.
  int grey = 0;
  for (size_t at = list.find("color E0E0E0"); at != std::string::npos; at = list.find("color E0E0E0", at + 1)) {
    grey += list.rfind("fill", at) > list.rfind('\n', at) ? 1 : 0;
  }
  EXPECT_EQ(grey, 2) << list;
  EXPECT_EQ(TextsOf(list), (std::vector<std::string>{"Numbers", "Number", "", "row 0", ""}));
}

}  // namespace
}  // namespace kelo::layout
