/*
 * Checks which pages a stage belongs to, how the start of each page is remembered, and how a
 * framed stage shares out the page and runs a list over several pages. The list stage reads its
 * start from the hint map, appends rows until one no longer fits and stores the next page's start
 * there. Because the starts are kept, a page can be laid out again by itself, provided the page
 * before it has been laid out once. The results are read from the recording target as text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/layout/print_hint_page_offset_map.h"
#include "export/layout/tests/test_print_process.h"

namespace kelo::layout {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using test::CRecordingSink;
using test::CScriptedStage;
using test::CTestProcess;
using test::FixedBox;
using test::OuterOf;
using test::SizeStyles;
using testing::CRenderTargetRecording;

// A last page of 0 leaves the range open, so page 1000 still belongs to a stage that began on page
// 3. A skipped stage is on none of the pages tried, not even 0xFFFFFFFE, which would be -2 as a
// signed number.
TEST(PrintStage, IsOnPageComparesThePageRangeUnsigned) {
  struct Case {
    ULONG first;
    ULONG last;
    std::vector<std::pair<ULONG, bool>> pages;
  } cases[] = {
      {3, 0, {{2, false}, {3, true}, {4, true}, {1000, true}}},
      {3, 5, {{2, false}, {3, true}, {5, true}, {6, false}}},
      {kStageSkipped, 0, {{1, false}, {3, false}, {0xFFFFFFFE, false}}},
  };
  for (const Case& c : cases) {
    CScriptedStage stage("A", {3});
    stage.SetFirstPage(c.first);
    stage.SetLastPage(c.last);
    for (const auto& [page, on] : c.pages) EXPECT_EQ(stage.IsOnPage(page), on) << c.first << "-" << c.last << ": " << page;
  }
  CScriptedStage stage("A", {3});
  EXPECT_FALSE(stage.Attach(nullptr));
}

// The last argument of Set says whether an existing start may be replaced: 7 is ignored at first
// and taken the second time. The last argument of GetOrInsert says whether the default is stored;
// for page 3 it is returned and forgotten.
TEST(PrintHintPageOffsetMap, APageKeepsTheStartItWasFirstGiven) {
  CPrintHintPageOffsetMap hints;
  EXPECT_EQ(hints.GetOrInsert(2, 0, true), 0);
  EXPECT_TRUE(hints.Contains(2));
  hints.Set(2, 7, false);
  EXPECT_EQ(hints.Lookup(2), 0);
  hints.Set(2, 7, true);
  EXPECT_EQ(hints.GetOrInsert(2, 0, true), 7);
  EXPECT_EQ(hints.GetOrInsert(3, 5, false), 5);
  EXPECT_FALSE(hints.Contains(3));
  // Lookup gives 0 for an unknown page too, so Contains is what tells it from a page that starts
  // at row 0.
  EXPECT_EQ(hints.Lookup(3), 0);
}

// A segment of a fixed height across the page.
class CBandSegment : public CPrintSegment {
 public:
  explicit CBandSegment(LONG height) : height_(height) {}
  CManagedObjectPtr<CRenderDivBase> CreateDiv(CPrintProcess*, CRenderTarget*, ULONG) override {
    // The style of 100 percent stretches the band across the page, so the content width of 10 does
    // not matter.
    return FixedBox(10, height_, SizeStyles(100, kUnitPercent, 0, kUnitFit));
  }

 private:
  LONG height_;
};

// With a header of 20 and a footer of 30, 278 - 3 - 50 = 225 is left. The table starts below the
// header and its border, at 11 + 20 + 1 = 32, and ends at 32 + 225 = 257.
TEST(PrintStageFrame, TheStageTableTakesTheHeightTheSegmentsLeave) {
  // A page of 400 by 300 with a margin of 10: the body's borders lie on
  // (10, 10, 390, 290), its room is (11, 11, 389, 289).
  struct Case {
    const char* name;
    LONG header;
    LONG footer;
    CRenderRectangle stage_table;
  } cases[] = {
      // One row: 278 - 1 of inner border.
      {"no segments", 0, 0, {11, 11, 388, 288}},
      // Three rows: 278 - 3, less 20 and 30.
      {"a header and a footer", 20, 30, {11, 32, 388, 257}},
  };
  for (const Case& c : cases) {
    CTestProcess process(10);
    // A height of 0 means no segment, and then its row is missing too, not just empty.
    auto header = c.header ? MakeManaged<CBandSegment>(c.header) : nullptr;
    auto footer = c.footer ? MakeManaged<CBandSegment>(c.footer) : nullptr;
    auto stage = MakeManaged<CScriptedStage>("A", std::vector<LONG>{3}, header, footer);
    ASSERT_TRUE(process.AddStage(stage));
    CRenderTargetRecording target;
    EXPECT_EQ(process.PrintPage(1, &target, CRenderRectangle(0, 0, 400, 300)), 0x00010003) << c.name;
    EXPECT_EQ(OuterOf(stage->last_table_), c.stage_table) << c.name;
  }
}

// Lists rows as the table stages do: per page from its hint, into a
// bordered table that fills the stage table, while they fit. Row i is a
// text "row i", 10 high, unless a height is given for it.
class CListStage : public CPrintStageFrame {
 public:
  CListStage(int rows, std::vector<std::pair<int, LONG>> tall_rows = {})
      : CPrintStageFrame(nullptr, nullptr, nullptr), rows_(rows), tall_rows_(std::move(tall_rows)) {}

  LONG PrintBody(CRenderDivWithTable* stage_table, CRenderTarget* target, ULONG page) override {
    // Page 1 has no start yet and gets 0. Later pages find the one stored by the page before them.
    const LONG start = hints_.GetOrInsert(page, 0, true);
    auto styles = SizeStyles(100, kUnitPercent, 100, kUnitPercent);
    auto border = MakeManaged<CRenderStyleBorder>(1, kColorBlack);
    styles->SetBorders(MakeManaged<CRenderStyleBorders>(border, border, border, border, border));
    auto list = MakeManaged<CRenderDivWithTable>(styles);
    stage_table->SetLine(0, 0, list, nullptr);
    // Laid out while still empty, so that the list has its room before rows are tried in it.
    stage_table->Layout(target);
    // The comparison with start marks the first row tried on this page. A row higher than the page
    // is placed there all the same; otherwise next would stay at start and the following page
    // would begin with the same row again.
    LONG next = start;
    while (next < rows_ && AppendRow(list, Row(next), target, page, next == start)) ++next;
    stage_table->Layout(target);
    if (next >= rows_) return kPrintPageFull | kPrintStageFinished;
    // Replaces an earlier start, so that a page laid out again passes on what it has just found.
    hints_.Set(page + 1, next, true);
    return kPrintPageFull;
  }

  CPrintHintPageOffsetMap hints_;

 private:
  CManagedObjectPtr<CRenderDivWithTable> Row(LONG index) const {
    // 0 stands for no given height: the row then fits its text.
    LONG height = 0;
    for (const auto& [row, tall] : tall_rows_) {
      if (row == index) height = tall;
    }
    auto styles = height ? SizeStyles(0, kUnitFit, height, kUnitFixed) : SizeStyles(0, kUnitFit, 0, kUnitFit);
    auto row = MakeManaged<CRenderDivWithTable>(nullptr);
    row->SetLine(0, 0, test::TextBox(("row " + std::to_string(index)).c_str(), 8, styles), nullptr);
    return row;
  }

  int rows_;
  std::vector<std::pair<int, LONG>> tall_rows_;
};

// A page on which exactly 50 rows of 10 fit: the list's room is 560 - 5,
// and each row takes 10 and 1 of border.
const CRenderRectangle kFiftyRows(0, 0, 300, 560);

// Picks the texts out of the recorded entries and skips the others, such as page marks. An entry
// ends with its quoted text, so for "row 7" in quotes, size - quote is 7, and taking off 2 for the
// quotes leaves the 5 characters.
std::vector<std::string> RowsOn(const CRenderTargetRecording& target) {
  std::vector<std::string> rows;
  for (const std::string& entry : target.GetEntries()) {
    const size_t quote = entry.find('"');
    if (entry.rfind("text ", 0) == 0 && quote != std::string::npos) {
      rows.push_back(entry.substr(quote + 1, entry.size() - quote - 2));
    }
  }
  return rows;
}

// Both ends are included: Rows(0, 49) gives 50 names.
std::vector<std::string> Rows(int from, int to) {
  std::vector<std::string> rows;
  for (int i = from; i <= to; ++i) rows.push_back("row " + std::to_string(i));
  return rows;
}

TEST(PrintStageFrame, A120RowListRunsOverThreePagesAndAnyPageComesOutAgainTheSame) {
  CTestProcess process;
  auto stage = MakeManaged<CListStage>(120);
  ASSERT_TRUE(process.AddStage(stage));
  struct Page {
    ULONG page;
    ULONG result;
    std::vector<std::string> rows;
  } pages[] = {{1, 0x1, Rows(0, 49)}, {2, 0x1, Rows(50, 99)}, {3, 0x00010003, Rows(100, 119)}};
  std::vector<std::string> drawn;
  for (const Page& p : pages) {
    CRenderTargetRecording target;
    EXPECT_EQ(static_cast<ULONG>(process.PrintPage(p.page, &target, kFiftyRows)), p.result) << p.page;
    EXPECT_EQ(RowsOn(target), p.rows) << p.page;
    drawn.push_back(target.GetText());
  }
  EXPECT_EQ(stage->hints_.Lookup(2), 50);
  EXPECT_EQ(stage->hints_.Lookup(3), 100);

  // Goes back to page 2 before page 1, so the output must come from the stored starts and not from
  // the page printed last. The stage is already finished by then, yet its pages can still be asked
  // for.
  for (ULONG page : {2u, 1u, 3u}) {
    CRenderTargetRecording target;
    EXPECT_EQ(static_cast<ULONG>(process.PrintPage(page, &target, kFiftyRows)), pages[page - 1].result) << page;
    EXPECT_EQ(target.GetText(), drawn[page - 1]) << "page " << page << " laid out again";
  }
}

TEST(PrintStageFrame, TheSameLayoutDrawsTheSameListByteForByte) {
  std::string runs[2];
  // Process, stages and target are new in each run, so nothing carries over. Three pages of list
  // and one of stage B make the four pages.
  for (std::string& text : runs) {
    CTestProcess process;
    ASSERT_TRUE(process.AddStage(MakeManaged<CListStage>(120)));
    ASSERT_TRUE(process.AddStage(MakeManaged<CScriptedStage>("B", std::vector<LONG>{3})));
    CRenderTargetRecording target;
    CRecordingSink sink(&target);
    const CPrintRun run = process.PrintPages(&target, kFiftyRows, &sink);
    EXPECT_EQ(run.pages_drawn, 4u);
    text = target.GetText();
  }
  EXPECT_EQ(runs[0], runs[1]);
}

// Row 1, 1000 high, does not fit below row 0, so page 1 ends early. On page 2 it is the first row
// and is placed although it is too high, which puts page 2 among the overflow pages. Row 2 follows
// on page 3, and no row is lost or drawn twice.
TEST(PrintStageFrame, ARowTallerThanThePageIsPlacedAloneAndReported) {
  CTestProcess process;
  ASSERT_TRUE(process.AddStage(MakeManaged<CListStage>(3, std::vector<std::pair<int, LONG>>{{1, 1000}})));
  CRenderTargetRecording target;
  CRecordingSink sink(&target);
  const CPrintRun run = process.PrintPages(&target, kFiftyRows, &sink);
  EXPECT_EQ(run.end, CPrintRun::End::kLastPage);
  EXPECT_EQ(sink.results_, (std::vector<ULONG>{0x1, 0x1, 0x00010003}));
  EXPECT_EQ(run.overflow_pages, std::vector<ULONG>{2});
  EXPECT_EQ(RowsOn(target), Rows(0, 2));
}

}  // namespace
}  // namespace kelo::layout
