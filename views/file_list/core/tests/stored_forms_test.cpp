/*
 * Checks the text forms in which dates and spans are stored, the reading of dates as a user types
 * them, and the forms shown. Dates are numbers of days with the time as a fraction, and the Date
 * helper builds the expected ones through oleaut.
 */
#include "views/file_list/core/stored_forms.h"

#include <gtest/gtest.h>

#include "platform/oleaut/date.h"

namespace kelo::views::file_list {
namespace {

double Date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  oleaut::DateParts parts;
  parts.year = y, parts.month = mo, parts.day = d, parts.hour = h, parts.minute = mi, parts.second = s;
  double date = 0;
  EXPECT_TRUE(oleaut::DateFromParts(parts, &date));
  return date;
}

TEST(StoredForms, DatesAndSpansKeepTimeOrderAsText) {
  EXPECT_EQ(FormatStoredDate(Date(2023, 5, 17, 8, 5, 9)), "a20230517080509");
  // A sign, four digits of days, then hours, minutes and seconds: one day and 7384 seconds give
  // 0001 and 020304.
  EXPECT_EQ(FormatStoredSpan(1 + (2 * 3600 + 3 * 60 + 4) / 86400.0), "a+0001020304");
  EXPECT_EQ(FormatStoredSpan(-1.5), "a-0001120000");
  // More days than four digits hold are cut to 9999, while a date out of range, as below, gives an
  // empty text.
  EXPECT_EQ(FormatStoredSpan(12000), "a+9999000000");
  EXPECT_EQ(FormatStoredDate(1e9), "");
  EXPECT_DOUBLE_EQ(*ParseStoredDate("a20230517080509"), Date(2023, 5, 17, 8, 5, 9));
  EXPECT_NEAR(*ParseStoredSpan("a-0001120000"), -1.5, 1e-9);
  for (const char* bad : {"", "a2023", "b20230517080509", "a20231317080509", "a2023051708050x"})
    EXPECT_FALSE(ParseStoredDate(bad)) << bad;
  EXPECT_FALSE(ParseStoredSpan("a*0001020304"));
}

TEST(StoredForms, TypedDatesAreReadDayFirstAndStrictly) {
  // A two-digit year 23 means 2023. A time alone is a fraction of day zero, so 01:30:00 is 0.0625.
  // Mixed separators and days that do not exist are refused, not rolled over into the next month.
  struct Case {
    const char* text;
    bool ok;
    double date;
    bool has_time;
  } cases[] = {
      {"01.02.2023", true, Date(2023, 2, 1), false},
      {"1.2.23", true, Date(2023, 2, 1), false},
      {"17.05.2023 08:05:09", true, Date(2023, 5, 17, 8, 5, 9), true},
      {"17.05.2023 08:05", true, Date(2023, 5, 17, 8, 5), true},
      {"01:30:00", true, 1.5 / 24, true},
      {"1,2.2023", false, 0, false},
      {"1.,2023", false, 0, false},
      {"31.02.2023", false, 0, false},
      {"01.02.2023 25:00", false, 0, false},
      {"abc", false, 0, false},
      {"", false, 0, false},
  };
  for (const Case& c : cases) {
    const auto typed = ParseTypedDate(c.text);
    // Must stop the test on a mismatch, because the lines below read the value.
    ASSERT_EQ(typed.has_value(), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_NEAR(typed->date, c.date, 1e-9) << c.text;
    EXPECT_EQ(typed->has_time, c.has_time) << c.text;
  }
}

TEST(StoredForms, SpansShowTotalHours) {
  EXPECT_EQ(FormatSpan(1.5 / 24, ""), "1:30:00");
  // Hours run on past 24 and are not carried into days.
  EXPECT_EQ(FormatSpan(30.0 / 24, ""), "30:00:00");
  EXPECT_EQ(FormatSpan(-1.5 / 24, "%O:%M"), "-1:30");
  EXPECT_EQ(FormatDate(Date(2023, 2, 1, 9, 4, 5), "%d.%m.%Y %H:%M:%S"), "01.02.2023 09:04:05");
}

}  // namespace
}  // namespace kelo::views::file_list
