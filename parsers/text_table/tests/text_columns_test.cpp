/*
 * Checks the path from a typed value to an aligned line of text. The first tests call FormatValue
 * and DecimalsOfScale directly; the later ones add columns, set cells and compare the header, rule
 * and value lines byte for byte. The order of calls matters in them, because the first value or
 * the first header line fixes a column's width for good. The last test covers captions read from
 * the module's string table.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>

#include "parsers/text_table/text_columns.h"
#include "parsers/text_table/tests/test_variants.h"
#include "parsers/text_table/value_text.h"
#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"
#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"
#include "platform/text/testing/scoped_ansi_code_page.h"
#include "platform/text/testing/scoped_locale.h"
#include "record_format/sensors.h"

namespace {

using namespace kelo::parsers::text_table;
using namespace kelo::parsers::text_table::testing;
using kelo::corelib::CManagedObjectPtr;

// 2024-03-01 08:05.
DATE Morning() { return COleDateTime(2024, 3, 1, 8, 5, 0); }

std::string Ansi(const char16_t* text) { return kelo::text::FromUtf16(text); }

class TextTableTest : public ::testing::Test {
 protected:
  // The expected widths count bytes, and in this page the degree sign is one byte.
  kelo::text::testing::ScopedAnsiCodePage page_{kelo::text::kCodePageWindows1252};
};

TEST_F(TextTableTest, ValuesShowByTheirTypeInTheCConventions) {
  // German writes a decimal comma, so a conversion that followed the process locale would give
  // "21,5" and fail.
  kelo::text::testing::ScopedLocale german(LC_ALL, kelo::text::testing::kGermanLocale);
  struct Case {
    USHORT type;
    CComVariant value;
    double scale;
    const char* format;
    std::string text;
  } cases[] = {
      {kValueCount, UI4(7), 0, "", "7"},
      {kValueCount, I4(-1), 0, "", "4294967295"},
      {kValueCount, CComVariant(2.0), 0, "", "***"},
      {kValueNumber, CComVariant(21.5), 0, "", "21.5"},
      {kValueNumber, CComVariant(3.0), 0.1, "", "3.0"},
      {kValueNumber, UI4(215), 0.1, "", "21.5"},
      {kValueNumber, UI4(1342), 0.01, "", "13.42"},
      {kValueNumber, UI4(5), 1e-9, "", "0.000000005"},
      {kValueNumber, UI4(12), 0, "", "12.0"},
      {kValueNumber, UI4(12), 2, "", "24"},
      {kValueNumber, UI4(static_cast<std::uint32_t>(-50)), 0.1, "", "-5.0"},
      {kValueNumber, UI4(static_cast<std::uint32_t>(kelo::record_format::sensor::kNoValue)), 0.1, "", "***"},
      {kValueNumber, I4(3), 0.1, "", "***"},
      {kValueNumber, CComVariant("21.5"), 0, "", "***"},
      {kValueDateTime, DateOf(Morning()), 0, "", "01.03.2024 08:05"},
      {kValueDateTime, CComVariant(Morning()), 0, "%H:%M", "08:05"},
      {kValueDateTime, DateOf(1e10), 0, "", "***"},
      {kValueDateTime, CComVariant("01.03.2024"), 0, "", "***"},
      {kValueText, CComVariant(u"K\u00e4lte 3"), 0, "", Ansi(u"K\u00e4lte 3")},
      {kValueText, I4(3), 0, "", "***"},
      {kValueHeading, CComVariant("x"), 0, "", "***"},
  };
  // The value types that take some VARIANT must still refuse one that holds nothing or an error.
  for (VARTYPE vt : {VT_EMPTY, VT_NULL, VT_ERROR}) {
    for (USHORT type : {kValueCount, kValueNumber, kValueDateTime, kValueText}) {
      EXPECT_EQ(FormatValue(type, Typed(vt), 0.1, ""), "***") << type << " " << vt;
    }
  }
  // A double ignores the scale (3.0 with scale 0.1 stays "3.0"), while a VT_UI4 is multiplied by
  // it (215 gives "21.5"). With scale 0 the sample is shown unscaled with one decimal.
  for (const Case& c : cases) {
    EXPECT_EQ(FormatValue(c.type, c.value, c.scale, c.format), c.text) << c.type << " " << c.text;
  }
}

TEST_F(TextTableTest, DecimalsFollowTheScale) {
  struct Case {
    double scale;
    int decimals;
  } cases[] = {{1e-10, 9}, {1e-9, 9}, {2e-9, 8}, {1e-8, 8}, {0.001, 3}, {0.005, 2}, {0.01, 2},
               {0.1, 1},   {0.2, 0},  {1, 0},    {10, 0},   {-0.1, 1}};
  // A scale between two bounds takes the decimals of the larger one: 0.005 is above 0.001 but not
  // above 0.01, so it gets 2. The sign does not count.
  for (const Case& c : cases) EXPECT_EQ(DecimalsOfScale(c.scale), c.decimals) << c.scale;
}

// Records the keys reported as too narrow, so that a test can tell a fitting value from an
// overflowing one.
class CountingColumns : public CTextColumns {
 public:
  bool OnWidthExceeded(const CTextColumnsKey& key) override {
    exceeded_.push_back(key.Text());
    return CTextColumns::OnWidthExceeded(key);
  }
  std::vector<std::string> exceeded_;
};

TEST_F(TextTableTest, AUnitCountsItsBytesAndTheFirstValueFixesTheWidth) {
  CManagedObjectPtr<CountingColumns> columns(new CountingColumns());
  const std::string unit = Ansi(u"\u00b0C");
  ASSERT_EQ(unit.size(), 2u);
  columns->AddColumn(CTextKey(5L), CCaptionText("Temp"), 3, unit, kValueNumber, kAlignRight, 0, "");
  // Adding a column leaves its width open, even with a declared width.
  EXPECT_EQ(columns->GetWidth(CTextKey(5L)), -1);
  ASSERT_TRUE(columns->SetCellValue(CTextKey(5L), CComVariant(21.5)));
  // max(4, max(3, 4) + 2 + 1)
  EXPECT_EQ(columns->GetWidth(CTextKey(5L)), 7);
  EXPECT_EQ(columns->GetHeaderLine(), "   Temp");
  EXPECT_EQ(columns->GetSeparatorLine(), "-------");
  EXPECT_EQ(columns->GetValueLine(), "21.5 " + unit);
  // "5.0" with its unit needs 6 bytes of the 7, so one fill character goes in front and nothing is
  // reported.
  columns->SetCellValue(CTextKey(5L), CComVariant(5.0));
  EXPECT_EQ(columns->GetValueLine(), " 5.0 " + unit);
  EXPECT_TRUE(columns->exceeded_.empty());
  // Wider than the fixed width: the cell overflows, the width stays.
  columns->SetCellValue(CTextKey(5L), CComVariant(1234.5));
  EXPECT_EQ(columns->GetValueLine(), "1234.5 " + unit);
  EXPECT_EQ(columns->GetWidth(CTextKey(5L)), 7);
  EXPECT_EQ(columns->exceeded_, std::vector<std::string>{"5"});
}

TEST_F(TextTableTest, LinesJoinTheColumnsThatTakeRoom) {
  CManagedObjectPtr<CTextColumns> columns(new CTextColumns());
  // The columns differ in what gives them room: a declared width, a value with a unit, only a
  // caption, or nothing at all. "hidden" has none of these, gets width 0 and drops out of each
  // line together with its separator.
  columns->AddColumn(CTextKey(2L), CCaptionText("No"), 3, "", kValueCount, kAlignRight, 0, "");
  columns->AddColumn(CTextKey("{GUID-T}"), CCaptionText("T"), 4, "C", kValueNumber, 0, 0.1, "");
  columns->AddColumn(CTextKey("hidden"), CCaptionText(""), 0, "", kValueText, 0, 0, "");
  columns->AddColumn(CTextKey("late"), CCaptionText("Late"), 0, "", kValueText, 0, 0, "");
  columns->AddColumn(CTextKey("raw"), CCaptionText("R"), 5, "", kValueText, kAlignNone, 0, "");
  columns->AddColumn(CTextKey(6L), CCaptionText(""), 1, "", kValueText, 0, 0, "");
  EXPECT_FALSE(columns->SetCellText(CTextKey(99L), "x"));
  columns->SetCellValue(CTextKey(2L), UI4(1));
  columns->SetCellValue(CTextKey("{GUID-T}"), UI4(1805));
  columns->SetCellText(CTextKey("raw"), "ab");
  columns->SetCellText(CTextKey(6L), "*");
  // A null separator keeps the default, as the header below shows.
  columns->SetSeparator(nullptr);
  // "T" is padded to 7, the room for "180.5 C". "R" is not padded although its column is 5 wide,
  // because of kAlignNone.
  EXPECT_EQ(columns->GetHeaderLine(), " No | T       | Late | R |  ");
  columns->SetSeparator("|");
  columns->SetFillChar('.');
  // "late" had no value: the header fixed its width, the rows keep it.
  EXPECT_EQ(columns->GetHeaderLine(), ".No|T......|Late|R|.");
  // The rule draws the full 5 for the unpadded column, so it can be longer than the lines around
  // it. It has 20 dashes for the columns and 12 for the four joins.
  EXPECT_EQ(columns->GetSeparatorLine(), std::string(3 + 7 + 4 + 5 + 1 + 4 * 3, '-'));
  // SetSeparator changed only the header; rows keep their own separator.
  EXPECT_EQ(columns->GetValueLine(), "..1 | 180.5 C | .... | ab | *");
  // A row shows only its own values.
  columns->ClearCells();
  columns->SetCellValue(CTextKey(2L), UI4(2));
  // The cleared unpadded cell shows as nothing between its two separators, while the other cleared
  // cells are filled to their widths.
  EXPECT_EQ(columns->GetValueLine(), "..2 | ....... | .... |  | .");
}

TEST_F(TextTableTest, AHugeFirstValueNeitherIsCutNorWidensEveryRow) {
  CManagedObjectPtr<CTextColumns> columns(new CTextColumns());
  columns->AddColumn(CTextKey(8L), CCaptionText("Text"), 2, "", kValueText, 0, 0, "");
  columns->AddColumn(CTextKey(9L), CCaptionText("N"), 0x7FFFFFFF, "", kValueText, 0, 0, "");
  const std::string huge(600 * 1024, 'x');
  columns->SetCellText(CTextKey(8L), huge);
  EXPECT_EQ(columns->GetWidth(CTextKey(8L)), kMaxColumnWidth);
  // The second column has no width yet and is not in this line; the header made next fixes it.
  EXPECT_EQ(columns->GetValueLine().substr(0, huge.size()), huge);
  columns->GetHeaderLine();
  columns->SetCellText(CTextKey(8L), "y");
  // Both columns are 256 wide, the second because its huge declared width is bounded too, and the
  // separator between them takes 3 bytes.
  EXPECT_EQ(columns->GetValueLine().size(), 2u * kMaxColumnWidth + 3);
}

TEST_F(TextTableTest, CaptionsComeFromTheModulesTableInTheAnsiPage) {
  static constexpr kelo::com::StringEntry kStrings[] = {{20150, u"Temp. \u00b0C"}};
  kelo::com::RegisterStringTable(kelo::com::CurrentModule(), kStrings, 1);
  // The literal is split because a C after \xb0 would be read as another hex digit.
  EXPECT_EQ(CCaptionText::FromStringId(20150).Text(), "Temp. \xb0" "C");
  EXPECT_EQ(CCaptionText::FromStringId(20151).Text(), "");
  // Takes the table away again, so that later tests in this process do not find its strings.
  kelo::com::RegisterStringTable(kelo::com::CurrentModule(), nullptr, 0);
}

}  // namespace
