#include "parsers/spread_sheet/spread_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/framework/token_helper.h"
#include "parsers/spread_sheet/spread_sheet_parser_ext.h"
#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"

using kelo::parsers::CTokenHelper;
using kelo::parsers::CTokenPtr;
using kelo::parsers::tvkText;

namespace {

constexpr UINT kTemperatureCaption = 20150;
constexpr UINT kDoneText = 20151;
constexpr kelo::com::StringEntry kStrings[] = {{kTemperatureCaption, u"Temp\u00e9rature"}, {kDoneText, u"fini"}};
KELO_STRING_TABLE(kStrings);

using kelo::parsers::CSpreadSheet;
using kelo::parsers::CSpreadSheetParserExt;
using Lines = std::vector<std::string>;

// Columns 0 and 2, three and four wide.
void TwoColumns(CSpreadSheet* table) {
  table->SetMinWidth(0, 3);
  table->SetMinWidth(2, 4);
}

Lines Emitted(const CSpreadSheetParserExt& table, unsigned flags) {
  CTokenHelper tokens;
  table.AddTextToken(&tokens, flags);
  Lines lines;
  while (CTokenPtr token = tokens.PopToken()) lines.push_back(kelo::text::FromUtf16(token->GetValues()->GetText(tvkText)));
  return lines;
}

TEST(SpreadSheet, ARowIsItsCellsPaddedToTheirColumnsAndSeparated) {
  CSpreadSheet table;
  TwoColumns(&table);
  ASSERT_TRUE(table.SetCell(0, 0, "ab"));
  ASSERT_TRUE(table.SetCell(0, 2, "xyz"));
  EXPECT_EQ(table.FormatRow(0), "ab  | xyz ");
  table.SetColumnFlags(0, CSpreadSheet::kRightAligned);
  EXPECT_EQ(table.FormatRow(0), " ab | xyz ");
  table.SetColumnFlags(2, CSpreadSheet::kNotPadded);
  EXPECT_EQ(table.FormatRow(0), " ab | xyz");
  // A row without a cell in a column fills its width.
  ASSERT_TRUE(table.SetCell(1, 2, "q"));
  EXPECT_EQ(table.FormatRow(1), "    | q");
  // Outside the table.
  EXPECT_EQ(table.FormatRow(2), "");
  EXPECT_EQ(table.FormatRow(-2), "");
}

TEST(SpreadSheet, ACellOfTwoLinesMakesTheRowTwoLinesHigh) {
  CSpreadSheet table;
  table.SetWrapWidth(0, 5);
  ASSERT_TRUE(table.SetCell(0, 0, "alpha beta"));
  ASSERT_TRUE(table.SetCell(0, 1, "x"));
  EXPECT_EQ(table.FormatRow(0), "alpha | x\r\nbeta  |  ");
}

TEST(SpreadSheet, AWrappedCellIsCutAtItsWidthOrItsLastSpace) {
  struct Case {
    const char* text;
    const char* lines;  // as drawn unpadded, joined by CR LF
  } cases[] = {
      {"alpha beta", "alpha\r\nbeta"},    {"abcdefgh", "abcde\r\nfgh"},
      {"ab cdefgh", "ab\r\ncdefg\r\nh"},  {"a\nb", "a\r\nb"},
      {"  x", "  x"},                     {" abcdef", " abcd\r\nef"},
      {"abc \n\ndef", "abc\r\ndef"},      {"", ""},
  };
  for (const Case& c : cases) {
    CSpreadSheet table;
    table.SetWrapWidth(0, 5);
    table.SetColumnFlags(0, CSpreadSheet::kNotPadded);
    ASSERT_TRUE(table.SetCell(0, 0, c.text));
    EXPECT_EQ(table.FormatRow(0), c.lines) << c.text;
  }
  // Without a wrap width the text is one line as it is.
  CSpreadSheet table;
  table.SetColumnFlags(0, CSpreadSheet::kNotPadded);
  ASSERT_TRUE(table.SetCell(0, 0, "a\nb "));
  EXPECT_EQ(table.FormatRow(0), "a\nb ");
}

TEST(SpreadSheet, RuleLinesFollowTheWidthsNotTheSeparator) {
  CSpreadSheetParserExt table;
  TwoColumns(&table);
  table.SetSeparator("||");
  table.SetSeparator(nullptr);
  ASSERT_TRUE(table.SetCell(0, 0, "ab"));
  ASSERT_TRUE(table.SetCell(0, 2, "xyz"));
  EXPECT_EQ(table.RuleLine('-'), "----------");
  EXPECT_EQ(table.FormatRow(0), "ab ||xyz ");
  table.SetFillChar('.');
  EXPECT_EQ(table.FormatRow(0), "ab.||xyz.");
}

TEST(SpreadSheet, UnitsFollowTheValueAndWidenTheColumn) {
  CSpreadSheet table;
  table.SetHeader(0, "T");
  table.SetUnit(0, "\xB0"
                   "C");  // two bytes in the ANSI page
  ASSERT_TRUE(table.SetCell(0, 0, "121.3"));
  ASSERT_TRUE(table.SetCell(1, 0, "95"));
  ASSERT_TRUE(table.SetCell(2, 0, nullptr));
  EXPECT_EQ(table.FormatRow(CSpreadSheet::kHeaderRow), "T       ");
  EXPECT_EQ(table.FormatRow(0), "121.3 \xB0"
                                "C");
  EXPECT_EQ(table.FormatRow(1), "95 \xB0"
                                "C   ");
  EXPECT_EQ(table.FormatRow(2), "");  // a cell without lines draws nothing
}

TEST(SpreadSheet, TextsOfTheStringTableCountTheirAnsiBytes) {
  CSpreadSheet table;
  table.SetHeaderId(0, kTemperatureCaption);
  ASSERT_TRUE(table.SetCellId(0, 0, kDoneText));
  EXPECT_EQ(table.FormatRow(CSpreadSheet::kHeaderRow), "Temp\xE9rature");
  EXPECT_EQ(table.FormatRow(0), "fini       ");
}

TEST(SpreadSheet, ClearKeepsTheHeaderButMeasuresAgain) {
  CSpreadSheet table;
  table.SetHeader(0, "Name");
  table.SetMinWidth(0, 3);
  ASSERT_TRUE(table.SetCell(0, 0, "abcdefgh"));
  EXPECT_EQ(table.RuleLine('-'), "--------");
  table.Clear();
  EXPECT_EQ(table.GetRowCount(), 0u);
  EXPECT_TRUE(table.HasHeader());
  EXPECT_EQ(table.RuleLine('-'), "");
  ASSERT_TRUE(table.SetCell(0, 0, "ab"));
  EXPECT_EQ(table.RuleLine('-'), "---");
  EXPECT_EQ(table.FormatRow(CSpreadSheet::kHeaderRow), "Name");
}

TEST(SpreadSheet, MarkedRowsAreRulesUntilACellIsSet) {
  CSpreadSheet table;
  ASSERT_TRUE(table.SetCell(0, 0, "abc"));
  ASSERT_TRUE(table.SetRowFlags(CSpreadSheet::kRowRule, -1));
  ASSERT_TRUE(table.SetRowFlags(CSpreadSheet::kRowBlank, -1));
  ASSERT_EQ(table.GetRowCount(), 3u);
  EXPECT_EQ(table.FormatRow(1), "---");
  EXPECT_EQ(table.FormatRow(2), "   ");
  ASSERT_TRUE(table.SetCell(1, 0, "x"));
  EXPECT_EQ(table.FormatRow(1), "x  ");
}

TEST(SpreadSheet, RowsBeyondTheBoundAreRefused) {
  CSpreadSheet table;
  EXPECT_FALSE(table.SetCell(-1, 0, "a"));
  EXPECT_FALSE(table.SetCell(static_cast<long>(CSpreadSheet::kMaxRows), 0, "a"));
  EXPECT_FALSE(table.SetRowFlags(CSpreadSheet::kRowRule, static_cast<long>(CSpreadSheet::kMaxRows)));
  EXPECT_EQ(table.GetRowCount(), 0u);
  EXPECT_TRUE(table.SetCell(static_cast<long>(CSpreadSheet::kMaxRows) - 1, 0, "a"));
}

TEST(SpreadSheet, SortingOrdersByTheFirstColumnAndKeepsTiesInOrder) {
  CSpreadSheet table;
  table.SetWrapWidth(0, 2);
  table.SetColumnFlags(0, CSpreadSheet::kNotPadded);
  const char* const firsts[] = {"b", nullptr, "a x", "a", "\xE9", "z", "a"};
  for (long row = 0; row < 7; ++row) {
    if (firsts[row] != nullptr) {
      ASSERT_TRUE(table.SetCell(row, 0, firsts[row]));
    }
    ASSERT_TRUE(table.SetCell(row, 1, std::to_string(row).c_str()));
  }
  table.SortRows();
  Lines order;
  for (long row = 0; row < 7; ++row) order.push_back(table.FormatRow(row));
  EXPECT_EQ(order, (Lines{"  | 1", "a | 3", "a | 6", "a | 2\r\nx |  ", "b | 0", "z | 5", "\xE9 | 4"}));
}

TEST(SpreadSheet, TheTableGoesToTheRecordLineByLine) {
  CSpreadSheetParserExt table;
  table.SetHeader(0, "Seal");
  table.SetHeader(1, "T");
  table.SetColumnFlags(0, CSpreadSheet::kRightAligned);
  ASSERT_TRUE(table.SetCell(0, 0, "1"));
  ASSERT_TRUE(table.SetCell(0, 1, "180"));
  ASSERT_TRUE(table.SetRowFlags(CSpreadSheet::kRowBlank, -1));
  using T = CSpreadSheetParserExt;
  struct Case {
    unsigned flags;
    Lines lines;
  } cases[] = {
      {0, {"Seal | T", "----------", "1 | 180", ""}},
      {T::kFramed, {"----------", "Seal | T", "----------", "1 | 180", "", "----------"}},
      {T::kSkipEmpty, {"Seal | T", "----------", "1 | 180"}},
      {T::kKeepLeadingSpace, {"Seal | T", "----------", "   1 | 180", ""}},
      {T::kKeepTrailingSpace | T::kSkipEmpty, {"Seal | T  ", "----------", "1 | 180"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Emitted(table, c.flags), c.lines) << c.flags;
  CTokenHelper tokens;
  table.AddTextToken(&tokens, true, true, true);
  EXPECT_EQ(tokens.GetQueuedCount(), 5u);
  table.AddTextToken(nullptr, T::kFramed);

  CSpreadSheetParserExt header_only;
  header_only.SetHeader(0, "Seal");
  EXPECT_EQ(Emitted(header_only, T::kFramed), Lines{"Seal"});
  CSpreadSheetParserExt rows_only;
  ASSERT_TRUE(rows_only.SetCell(0, 0, "ab"));
  EXPECT_EQ(Emitted(rows_only, T::kFramed), (Lines{"--", "ab", "--"}));
  EXPECT_EQ(Emitted(CSpreadSheetParserExt(), T::kFramed), Lines{});
}

}  // namespace
