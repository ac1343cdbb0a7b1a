/*
 * Checks a time span stored as a double number of days, with a status of valid, null or invalid
 * beside it. The tests split spans into parts and totals, format them by pattern, and add,
 * subtract and compare them. Parts and totals are whole numbers, taken after the span is rounded
 * to the second.
 */
#include "platform/atl/coledatetimespan.h"

#include <gtest/gtest.h>

namespace {

TEST(COleDateTimeSpanTest, PartsAndTotals) {
  struct {
    COleDateTimeSpan span;
    LONG days, hours, minutes, seconds;
    double total_hours, total_minutes, total_seconds;
  } cases[] = {
      {COleDateTimeSpan(1, 2, 3, 4), 1, 2, 3, 4, 26, 1563, 93784},
      {COleDateTimeSpan(3, 1, 5, 12), 3, 1, 5, 12, 73, 4385, 263112},
      {COleDateTimeSpan(-1.5), -1, -12, 0, 0, -36, -2160, -129600},
      {COleDateTimeSpan(0.9999999), 1, 0, 0, 0, 24, 1440, 86400},  // rounds to the second
      {COleDateTimeSpan(0, 0, 59, 0), 0, 0, 59, 0, 0, 59, 3540},
      {COleDateTimeSpan(0, 0, 0, 90), 0, 0, 1, 30, 0, 1, 90},
  };
  // Totals are cut to whole units: 1 day 02:03:04 is 26 hours, 1563 minutes or 93784 seconds. In a
  // negative span every non-zero part carries the sign, so -1.5 is -1 day and -12 hours.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    EXPECT_EQ(c.span.GetDays(), c.days) << i;
    EXPECT_EQ(c.span.GetHours(), c.hours) << i;
    EXPECT_EQ(c.span.GetMinutes(), c.minutes) << i;
    EXPECT_EQ(c.span.GetSeconds(), c.seconds) << i;
    EXPECT_EQ(c.span.GetTotalHours(), c.total_hours) << i;
    EXPECT_EQ(c.span.GetTotalMinutes(), c.total_minutes) << i;
    EXPECT_EQ(c.span.GetTotalSeconds(), c.total_seconds) << i;
  }
}

TEST(COleDateTimeSpanTest, Format) {
  COleDateTimeSpan span(1, 2, 3, 4);
  struct {
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"%D %H:%M:%S", "1 02:03:04"},
      {"%H%%%S", "02%04"},
      {"%X %", "%X %"},
      {"", ""},
  };
  // Hours, minutes and seconds are padded to two digits, days are not. %% gives one percent sign;
  // an unknown code and a lone % stay as they are.
  for (const auto& c : cases) EXPECT_EQ(span.Format(c.pattern), c.expected) << c.pattern;
  EXPECT_EQ(COleDateTimeSpan(12, 0, 0, 0).Format("%D"), "12");

  COleDateTimeSpan n;
  n.SetStatus(COleDateTimeSpan::null);
  EXPECT_EQ(n.Format("%D"), "");
  n.SetStatus(COleDateTimeSpan::invalid);
  EXPECT_EQ(n.Format("%D"), "Invalid DateTimeSpan");
}

TEST(COleDateTimeSpanTest, ArithmeticAndStatus) {
  COleDateTimeSpan a(1.0), b(0.5);
  EXPECT_DOUBLE_EQ((a + b).m_span, 1.5);
  EXPECT_DOUBLE_EQ((a - b).m_span, 0.5);
  EXPECT_DOUBLE_EQ((-a).m_span, -1.0);
  a += b;
  a -= COleDateTimeSpan(0.25);
  // 1.0 + 0.5 - 0.25, after both compound operators have changed a in place.
  EXPECT_DOUBLE_EQ(a.m_span, 1.25);
  EXPECT_TRUE(b < a);
  EXPECT_TRUE(a == COleDateTimeSpan(1.25));

  COleDateTimeSpan n, bad(1e9);
  n.SetStatus(COleDateTimeSpan::null);
  EXPECT_EQ(bad.GetStatus(), COleDateTimeSpan::invalid);  // beyond any two dates
  EXPECT_EQ((a + n).GetStatus(), COleDateTimeSpan::null);
  // Null wins over invalid when both meet.
  EXPECT_EQ((bad + n).GetStatus(), COleDateTimeSpan::null);
  EXPECT_EQ((a + bad).GetStatus(), COleDateTimeSpan::invalid);
  // 3e6 days still fits between the years 100 and 9999, about 3.6 million days apart, but the sum
  // of 6e6 does not, so the result is checked again.
  EXPECT_EQ((COleDateTimeSpan(3e6) + COleDateTimeSpan(3e6)).GetStatus(), COleDateTimeSpan::invalid);
}

}  // namespace
