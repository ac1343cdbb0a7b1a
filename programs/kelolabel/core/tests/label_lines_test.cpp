/*
 * Checks how the text values of a table row become the lines of a label and then its bar code.
 * BuildRowLines works on plain values, while ReadLabelRow fetches one row by an id from
 * ReadLabelIds; both return a RowRead whose row counts only when ok is set. LabelBarCode takes the
 * finished lines, the row's own code and the font face, and from these picks the symbology and the
 * content to encode.
 */
#include "programs/kelolabel/core/label_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/companion/codes/code128.h"
#include "kits/companion/label/bar_code.h"
#include "programs/kelolabel/core/label_table.h"

namespace kelo::label {
namespace {

using Lines = std::vector<std::string>;
// Names are cut to 25 characters, which here leaves "Winkelstueck rot 1:5 mit " with its trailing
// space.
const std::string kLongName = "Winkelstueck rot 1:5 mit Licht";  // 30 characters

TEST(LabelLinesTest, EachModeHasItsLines) {
  struct Case {
    LabelMode mode;
    std::vector<std::string> values;
    Lines lines;
    int expiry_days;
    int copies;
  };
  // The values go by position in the order of the mode's columns. In the release case, 2024-03-01
  // plus 180 days gives 28-08-2024, and "B" and "77" join to "B-77". In the first pack case 0
  // expiry days leave the date alone, without a range. Stock-out values hold neither days nor
  // copies, so 180 and 1 stand.
  const Case cases[] = {
      {LabelMode::kRelease,
       {"Vacuklav", "S1", "Doe", "2024-03-01", "180", "2", "B", "77", kLongName, "134 C"},
       {"Vacuklav, S1", "01-03-2024 - 28-08-2024", "Doe", "134 C", kLongName.substr(0, 25), "B-77"}, 180, 2},
      {LabelMode::kStockOut,
       {kLongName, "TK1", "VAN-4", "SN9", "0312"},
       {kLongName.substr(0, 25), "TK1", "VAN-4", "Ser.Nr: SN9", "0312"}, 180, 1},
      {LabelMode::kPack,
       {"Roe", "0", "3", "2024-03-01", "0312", kLongName},
       {"Gepackt von Roe", "01-03-2024", "", kLongName.substr(0, 25), "0312"}, 0, 3},
      // A value that is no number takes the column's default.
      {LabelMode::kPack, {"Roe", "", "x", "2024-03-01", "0312", "Set"},
       {"Gepackt von Roe", "01-03-2024 - 28-08-2024", "", "Set", "0312"}, 180, 1},
  };
  for (const Case& c : cases) {
    const RowRead read = BuildRowLines(c.mode, c.values);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.row.lines, c.lines);
    EXPECT_EQ(read.row.expiry_days, c.expiry_days);
    EXPECT_EQ(read.row.copies, c.copies);
    // The readable code is the last line in each of these modes, and TextLineCount leaves it out.
    EXPECT_EQ(ReadableCode(c.mode, read.row.lines), c.lines.back());
    EXPECT_EQ(TextLineCount(c.mode, read.row.lines), c.lines.size() - 1);
  }
  EXPECT_EQ(std::string("Gepackt von ").size(), 12u);
}

// A row without its date is left out with the message, never printed with
// a range that is none.
TEST(LabelLinesTest, ARowWithoutItsDateIsRefused) {
  // The fourth value is the date in both modes. An empty one is refused here, and a text that is
  // no date in the pack row below.
  const RowRead release = BuildRowLines(LabelMode::kRelease, {"V", "S", "U", "", "180", "1", "B", "7", "M", "P"});
  EXPECT_FALSE(release.ok);
  EXPECT_EQ(release.error, kInvalidDate);
  const RowRead pack = BuildRowLines(LabelMode::kPack, {"U", "180", "1", "no date", "B", "M"});
  EXPECT_FALSE(pack.ok);
  EXPECT_EQ(pack.error, kInvalidDate);
}

// The range is worked out again from the first date in the line, and an old end date is dropped:
// 01-03-2024 with 30 days gives 31-03-2024, whatever followed it. Zero days leave the single date,
// and a line without a date comes back unchanged.
TEST(LabelLinesTest, TheDateLineFollowsTheExpiryDays) {
  struct Case {
    const char* line;
    int days;
    const char* expected;
  };
  const Case table[] = {
      {"01-03-2024 - 28-08-2024", 0, "01-03-2024"},
      {"01-03-2024", 180, "01-03-2024 - 28-08-2024"},
      {"01-03-2024 - 28-08-2024", 30, "01-03-2024 - 31-03-2024"},
      {"no date here", 30, "no date here"},
      {"", 30, ""},
  };
  for (const Case& c : table) EXPECT_EQ(WithExpiryDays(c.line, c.days), c.expected) << c.line;
}

TEST(LabelLinesTest, RowsAreReadByTheirIdsInTableOrder) {
  sqlite::Database database;
  ASSERT_TRUE(database.Open(":memory:"));
  ASSERT_EQ(CreateLabelTable(database, LabelMode::kStockOut), "");
  // An empty table gives an empty list.
  EXPECT_EQ(ReadLabelIds(database).ids, std::vector<std::int64_t>{});
  for (const char* code : {"11", "22", "33"})
    ASSERT_TRUE(database.Execute(std::string("INSERT INTO OrlanData(BezHrst, TKZ, VAN, Serial, BarCode) VALUES "
                                             "('n', 't', 'v', 's', '") + code + "')"));
  const LabelIds ids = ReadLabelIds(database);
  ASSERT_EQ(ids.ids, (std::vector<std::int64_t>{1, 2, 3}));
  // Index 1 holds id 2, the row stored with code "22".
  const RowRead second = ReadLabelRow(database, LabelMode::kStockOut, ids.ids[1]);
  ASSERT_TRUE(second.ok);
  EXPECT_EQ(second.row.id, 2);
  EXPECT_EQ(second.row.bar_code, "22");
  // Id 9 was never inserted; a row that does not exist is reported as not ok.
  EXPECT_FALSE(ReadLabelRow(database, LabelMode::kStockOut, 9).ok);
  // The table of another mode has other columns.
  const RowRead wrong = ReadLabelRow(database, LabelMode::kPack, 1);
  EXPECT_FALSE(wrong.ok);
  // rfind with position 0 tests for a prefix, so the rest of the message from SQLite is left open.
  EXPECT_EQ(wrong.error.rfind("E2: Can't process label data: 1:", 0), 0u) << wrong.error;
}

TEST(BarCodeTest, JobsCarryTheDigitsOfTheControllersCode) {
  controller::Code128 code;
  ASSERT_FALSE(code.MakePair('C', 4711, 815).empty());
  const std::string digits(code.digit_text());
  // Code 128 packs digits in pairs in its set C, which needs an even number of them.
  ASSERT_EQ(digits.size() % 2, 0u);
  EXPECT_EQ(Code128Content(digits), digits);
  EXPECT_EQ(Code128Content("B-77"), "B-77");
  struct Case {
    LabelMode mode;
    Lines lines;
    std::string row_code;
    std::string face;
    Symbology symbology;
    std::string content;
  };
  // A direct label has its code in the third line, and the font face decides between Code 39 and
  // Code 128. The release case is encoded as Code 128 although its face is "Bar-Code 39", so there
  // the face does not decide.
  const Case cases[] = {
      {LabelMode::kDirect, {"V, S", "", "B204718", "Doe", ""}, "", "Bar-Code 39", Symbology::kCode39, "B204718"},
      {LabelMode::kDirect, {"V, S", "", digits, "Doe", ""}, "", "Code-128", Symbology::kCode128, digits},
      // The row's code, not the readable line cut at its first "-".
      {LabelMode::kRelease, {"a", "b", "c", "d", "e", digits + "-7"}, digits, "Bar-Code 39", Symbology::kCode128, digits},
      {LabelMode::kPack, {"a", "b", "", "d", digits}, digits, "Code-128", Symbology::kCode128, digits},
  };
  for (const Case& c : cases) {
    const BarCodeSymbol symbol = LabelBarCode(c.mode, c.lines, c.row_code, c.face);
    EXPECT_EQ(symbol.symbology, c.symbology) << c.content;
    EXPECT_EQ(symbol.content, c.content);
    EXPECT_FALSE(symbol.modules.empty()) << symbol.error;
    EXPECT_TRUE(symbol.modules.front()) << "a symbol starts with a bar";
  }
  // Empty content gives no modules, and "~" is outside the Code 39 character set, so it gives an
  // error.
  EXPECT_TRUE(EncodeBarCode(Symbology::kCode39, "").modules.empty());
  EXPECT_FALSE(EncodeBarCode(Symbology::kCode39, "a~b").error.empty());
}

}  // namespace
}  // namespace kelo::label
