/*
 * Checks how RecordFilter turns a typed filter into its stored text and then into SQL. Translate
 * parses a text and returns the stored form, while Keys fills in the real column keys, so that the
 * tables can name columns by number. The SQL test passes a callback that says which columns exist
 * and a vector that receives the parameters. The remaining tests check that stored text parses to
 * itself and that very long or deeply nested input is still handled.
 */
#include "views/file_list/core/record_filter.h"

#include <gtest/gtest.h>

#include <regex>

#include "views/file_list/core/record_columns.h"

namespace kelo::views::file_list {
namespace {

// "{k3}" in a text stands for the key of column number 3.
std::string Keys(std::string text) {
  // Static, so that the expression is compiled once for all calls.
  static const std::regex placeholder("\\{k([0-9]+)\\}");
  std::smatch match;
  // Searches from the start again after each replacement, because replacing invalidates the
  // positions in the match. It ends since a key brings in no new placeholder.
  while (std::regex_search(text, match, placeholder))
    text.replace(match.position(), match.length(), GetColumnKey(std::stoi(match[1])));
  return text;
}

// A refused filter and an accepted but empty one must stay apart: the first gives "<refused>", the
// second "".
std::string Translate(const std::string& text) {
  const auto filter = RecordFilter::Parse(text);
  return filter ? filter->text() : "<refused>";
}

TEST(RecordFilter, KeywordsBecomeColumnsAndValuesTheStoredForms) {
  // An equals sign becomes LIKE, and dates and spans take their stored form. A day without a time
  // stands for its first second, but after "<=" for its last, so '28-02-2023' becomes
  // 20230228235959 and the whole day is included. CLEARED asks whether column 9 is filled, so yes
  // turns into "<> ''" and no into "= ''". Terms such as "devicename < 'a'" and "stage = 5" drop
  // out without refusing the filter.
  struct Case {
    const char* text;
    const char* translation;
  } cases[] = {
      {"devicename = 'Steri%' and STARTDATETIME >= '01.02.2023'",
       "[{k3}] LIKE 'Steri%' and [{k5}] >= 'a20230201000000'"},
      {"CLEARED = 'oui'", "[{k9}] <> ''"},
      {"CLEARED = 'no'", "[{k9}] = ''"},
      {"CLEARED <> 'ja'", "[{k9}] = ''"},
      {"( [{k3}] LIKE 'A%' ) AND ( [{k5}] >= 'a20230201000000' )", "[{k3}] LIKE 'A%' AND [{k5}] >= 'a20230201000000'"},
      {"STARTDATETIME = '1/2/2023'", "[{k5}] LIKE 'a20230201000000'"},
      {"ENDDATETIME <= '28-02-2023'", "[{k6}] <= 'a20230228235959'"},
      {"ENDDATETIME <= '28.02.2023 12:00'", "[{k6}] <= 'a20230228120000'"},
      {"STARTDATETIME >= '1,2.2023'", "[{k5}] >= ''"},
      {"DURATION >= '01:30:00'", "[{k7}] >= 'a+0000013000'"},
      {"DEVICECYCLE == '12'", "[{k10}] LIKE '12'"},
      {"CLEARED LIKE 'ja'", "[{k9}] LIKE ''"},
      {"dEvIcEnAmE = \"x\"", "[{k3}] LIKE 'x'"},
      {"( ( ) )  ", ""},
      {"devicename < 'a' OR stage = 5", ""},
      {"(devicename = 'a' OR devicename = 'b') AND stage = 'x'",
       "( [{k3}] LIKE 'a' OR [{k3}] LIKE 'b' ) AND [{k4}] LIKE 'x'"},
      {"programname = 'it''s'", "[{k11}] LIKE 'it''s'"},
  };
  for (const Case& c : cases) EXPECT_EQ(Translate(Keys(c.text)), Keys(c.translation)) << c.text;
}

// A stored filter is parsed again later, so translating twice must equal translating once: a date
// already in stored form, for example, must not be converted again.
TEST(RecordFilter, TheStoredFormReadsBackUnchanged) {
  for (const char* text : {
           "devicename = 'Steri%' and STARTDATETIME >= '01.02.2023'",
           "(devicename = 'a' OR devicename = 'b') AND (stage = 'x' OR (stage = 'y' AND chargennumber = '1'))",
           "CLEARED = 'oui'", "CLEARED = 'non'", "programname = 'say \"hi\" it''s'",
           "( [{k3}] LIKE 'abc' ) AND ( ( [{k5}] >= 'a20230201000000' ) AND ( [{k5}] <= 'a20230228235959' ) )"}) {
    const std::string once = Translate(Keys(text));
    EXPECT_EQ(Translate(once), once) << text;
  }
}

TEST(RecordFilter, HostileTextIsRefusedOrBound) {
  // Keys that are no column keys refuse the whole filter.
  for (const char* text : {"x = '1'", "[F--SELECT_1] = 'a'", "sqlite_master = 'a'"})
    EXPECT_EQ(Translate(text), "<refused>") << text;
  // One character over the limit is refused, even if it is all blanks.
  EXPECT_FALSE(RecordFilter::Parse(std::string(RecordFilter::kMaxTextLength + 1, ' ')));

  // Values only ever reach the statement as parameters.
  const auto filter = RecordFilter::Parse(Keys("devicename = ''' OR 1=1; DROP TABLE List; --' OR [{k4}] = ''"));
  ASSERT_TRUE(filter);
  std::vector<std::string> values;
  // The callback answers whether the list has a column of that key.
  const std::string sql = filter->Sql([](const std::string&) { return true; }, &values);
  // A comparison with the empty text also accepts NULL, so rows that never had the value match
  // too.
  EXPECT_EQ(sql, Keys("([{k3}] LIKE ? OR ([{k4}] IS NULL OR [{k4}] = ?))"));
  // One value for each question mark, in the same order. The doubled quote at the start of the
  // first value was read as a single one.
  EXPECT_EQ(values, (std::vector<std::string>{"' OR 1=1; DROP TABLE List; --", ""}));

  // A column no file has filled yet reads as empty.
  EXPECT_EQ(filter->Sql([](const std::string&) { return false; }, &values), "(NULL LIKE ? OR (NULL IS NULL OR NULL = ?))");
}

TEST(RecordFilter, LongAndDeepTextsStayCheap) {
  // Blanks and parentheses by the thousand: one pass, bounded depth.
  std::string text(200000, ' ');
  EXPECT_FALSE(RecordFilter::Parse(text));
  // 40035 characters in all, which the length limit must still admit. The parentheses vanish from
  // the result, and the "and" with nothing behind it is ignored.
  text = std::string(20000, '(') + "devicename = 'a'" + std::string(20000, ')') + std::string(16, ' ') + "and";
  EXPECT_EQ(Translate(text), Keys("[{k3}] LIKE 'a'"));
  std::string many;
  for (int i = 0; i < 2000; ++i) many += "stage = 'x' or ";
  EXPECT_TRUE(RecordFilter::Parse(many));
}

}  // namespace
}  // namespace kelo::views::file_list
