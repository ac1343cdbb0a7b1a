// The item table of the machine's protocol: its order, its version patterns
// and its placeholders, and the lookup by software version.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "parsers/zared_xml/item_map.h"
#include "parsers/zared_xml/item_table.h"
#include "parsers/zared_xml/item_texts.h"

namespace kelo::parsers::zared_xml {
namespace {

// Every placeholder a text may hold: those FormatPlaceholder formats by
// name and those it shows as they stand.
const std::set<std::string> kKnownPlaceholders = {
    "A0Value", "Code",   "MachNr",  "MobileUnitName", "MobileUnitNr", "MachName", "DosIdx", "DosTemp", "TempMax",
    "TempLimit", "Min",  "Max",     "Cur",            "Desired",      "Temp",     "DosConc", "DosMl",  "DosChkMl",
    "Amount",  "DosSecs", "Secs",   "Time",           "ChargeNumber", "Err",      "Date",    "Dummy",  "Value",
    "Limit",   "T1",     "T2",      "Line",           "ProgName",
};

// A character outside ASCII becomes one '?', so it can never pass for an '@' and the placeholder
// names come through unchanged.
std::string Narrow(const char16_t* text) {
  std::string out;
  for (; *text != 0; ++text) out += *text < 0x80 ? static_cast<char>(*text) : '?';
  return out;
}

TEST(ItemTable, RowsAreInByteOrderWithAPatternAndAText) {
  // Fatal checks, because the loop below indexes kItemTexts by row number and would read past its
  // end if the tables differed in length.
  ASSERT_EQ(ItemRowCount(), 291u);
  ASSERT_EQ(std::size(kItemTexts), 291u);
  for (std::size_t row = 0; row < ItemRowCount(); ++row) {
    SCOPED_TRACE(ItemRowAt(row).key);
    // Keys of several rows stand together, so equal neighbours are allowed.
    if (row > 0) EXPECT_LE(std::string(ItemRowAt(row - 1).key), std::string(ItemRowAt(row).key));
    // A pattern letter that VersionPattern does not know gives an empty text, so this catches a
    // mistyped letter in a row.
    EXPECT_FALSE(VersionPattern(ItemRowAt(row).pattern).empty());
    // Rows and texts are tied by position alone: the text of a row is found as kFirstItemTextId
    // plus the row number. A row inserted into one table therefore needs its text at the same
    // place in the other, and the ids after it move up by one.
    EXPECT_EQ(kItemTexts[row].id, kFirstItemTextId + row);
  }
}

TEST(ItemTable, TheVersionPatternsNameTheirVersions) {
  // Comparing the whole set fails in both directions, when a row brings in a new letter and when
  // the last row of a letter disappears.
  std::set<char> used;
  for (std::size_t row = 0; row < ItemRowCount(); ++row) used.insert(ItemRowAt(row).pattern);
  // B and C stand in no row of this table; they are kept for the versions
  // they name.
  EXPECT_EQ(used, (std::set<char>{'A', 'D', 'E', 'F'}));
  struct Case {
    char pattern;
    std::vector<std::string> versions;
  } cases[] = {
      {'A', {"1.10", "1.00", "2.02", "2.51"}}, {'B', {"1.10", "1.00", "2.02", "2.51"}}, {'C', {"1.10", "1.00", "2.51"}},
      {'D', {"2.02"}},                         {'E', {"2.51"}},                         {'F', {"1.10", "1.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    // A pattern is a text that names its versions, so membership is tested as a substring.
    for (const std::string& version : c.versions) EXPECT_NE(VersionPattern(c.pattern).find(version), std::string::npos);
  }
  EXPECT_TRUE(VersionPattern('G').empty());
}

TEST(ItemTable, EveryPlaceholderOfTheTextsIsKnown) {
  for (const auto& entry : kItemTexts) {
    const std::string text = Narrow(entry.text);
    SCOPED_TRACE(text);
    std::size_t at = text.find('@');
    // Takes the marks in pairs. For "@Temp@" at position 0 the closing mark is at 5, and the four
    // characters from 1 give the name "Temp".
    while (at != std::string::npos) {
      const std::size_t end = text.find('@', at + 1);
      ASSERT_NE(end, std::string::npos) << "an unpaired @";
      EXPECT_EQ(kKnownPlaceholders.count(text.substr(at + 1, end - at - 1)), 1u) << text.substr(at + 1, end - at - 1);
      // The search goes on after the closing mark. Starting at the mark itself would take the
      // plain text between two placeholders for a name.
      at = text.find('@', end + 1);
    }
  }
}

TEST(ItemTable, TheVersionChoosesAmongTheRowsOfOneKey) {
  const std::string error = "iType|EntryList|item|Dta|Err|";
  // A text of 0 means that the row found is not checked, only its key and the unknown-version
  // flag. Error 2197 has three rows: 2.02 gives text 5306, 2.51 gives 5307 and 1.10 gives 5308.
  // With 9.99 none of them fits, yet the lookup still finds a row and sets version_unknown.
  struct Case {
    std::string key;
    std::string version;
    bool found;
    unsigned text;
    bool version_unknown;
  } cases[] = {
      {error + "2197", "2.51", true, 5307, false},
      {error + "2197", "2.02", true, 5306, false},
      {error + "2197", "1.10", true, 5308, false},
      {error + "2198", "1.00", true, 5309, false},
      {error + "2243", "2.51", true, 5373, false},
      {error + "2243", "1.10", true, 5374, false},
      {error + "2001", "9.99", true, 5146, false},  // a key of one row ignores the version
      {error + "2013", "", true, 5158, false},
      {error + "2197", "9.99", true, 0, true},
      {error + "2019", "2.51", false, 0, false},
      {error + "2245", "", false, 0, false},
      {"", "", false, 0, false},
      {"iType|Header|MachNr", "", true, 5390, false},
      {"iType|EntryList|item|Dta|A0Value", "", true, 5100, false},
      {"iType|EntryList|item|Dta|BlockStart|BlockName|Cleaning", "2.51", true, 5117, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " " + c.version);
    const ItemLookup lookup = LookupItemRow(c.key, c.version);
    EXPECT_EQ(lookup.found, c.found);
    // The remaining fields mean something only for a row that was found.
    if (!c.found) continue;
    EXPECT_EQ(ItemRowAt(lookup.row).key, c.key);
    if (c.text != 0) EXPECT_EQ(kFirstItemTextId + lookup.row, c.text);
    EXPECT_EQ(lookup.version_unknown, c.version_unknown);
  }
  // Without a version: the row the search meets first, the same each time.
  const ItemLookup first = LookupItemRow(error + "2197", "");
  ASSERT_TRUE(first.found);
  // Any of the three rows of error 2197 will do, so the test does not depend on how the search
  // runs.
  EXPECT_GE(kFirstItemTextId + first.row, 5306u);
  EXPECT_LE(kFirstItemTextId + first.row, 5308u);
}

TEST(ItemTable, PlaceholdersAreFormattedByTheirNames) {
  // A conductance of 12500 is shown in whole mS/cm as 12, while 9999 stays in µS/cm, and a text
  // that is no number counts as 0. Seconds become minutes or hours: 3725 is 1:02:05. A date is
  // reformatted only with two-digit month and day; "2024-3-5" stays as it is. The degree sign and
  // the "C" are separate literals because a hex escape would otherwise take the C as another
  // digit.
  struct Case {
    const char* name;
    const char* value;
    const char* shown;
  } cases[] = {
      {"Value", "12500", "12 mS/cm"},  {"Value", "9999", "9999 \xb5S/cm"}, {"Limit", "x", "0 \xb5S/cm"},
      {"Time", "3725", "1:02:05"},     {"Secs", "125", "2:05"},             {"DosSecs", "0", "0:00"},
      {"Err", "197", "2197"},          {"ChargeNumber", "42", "00042"},     {"Dummy", "x", ""},
      {"Temp", "82.50", "82,50 \xb0" "C"}, {"Temp", "93", "93 \xb0" "C"},     {"DosConc", "0.3", "0,3 %"},
      {"DosMl", "12", "12 ml"},        {"Amount", "  7", "7 L"},            {"Date", "2024-03-05", "03/05/24"},
      {"Date", "2024-3-5", "2024-3-5"}, {"MachNr", "  4711", "4711"},       {"T1", "2024-03-05", "2024-03-05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.value);
    EXPECT_EQ(FormatPlaceholder(c.name, c.value, ""), c.shown);
  }
}

}  // namespace
}  // namespace kelo::parsers::zared_xml
