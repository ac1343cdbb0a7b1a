/*
 * Checks a date class that stores a DATE, the count of days from 1899-12-30 with the time of day
 * as fraction, together with a status of valid, null or invalid. The tests build dates from
 * fields, raw values, time_t, FILETIME and SYSTEMTIME, and read them back mostly through Text.
 * Negative values get special care, since their fraction still counts forward within the day.
 * Tests that depend on the time zone or the current time install scoped overrides, which end with
 * the test.
 */
#include "platform/atl/coledatetime.h"

#include <gtest/gtest.h>

#include "platform/sys/clock.h"
#include "platform/sys/time_zone.h"

namespace {

std::shared_ptr<const kelo::sys::TimeZone> Zone(const char* rule) {
  kelo::sys::ZoneRule parsed;
  // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
  // function that returns one.
  EXPECT_TRUE(kelo::sys::ZoneRule::Parse(rule, &parsed)) << rule;
  return kelo::sys::MakeRuleTimeZone(parsed);
}

CString Text(const COleDateTime& d) { return d.Format("%Y-%m-%d %H:%M:%S"); }

TEST(COleDateTimeTest, FieldsMustFormADateOfTheYears100To9999) {
  struct {
    int y, mo, d, h, mi, s;
    bool valid;
    DATE value;
  } cases[] = {
      {2023, 5, 17, 0, 0, 0, true, 45063},
      {2024, 2, 29, 18, 0, 0, true, 45351.75},
      {1899, 12, 29, 6, 0, 0, true, -1.25},  // before 1899 the fraction counts forward
      {100, 1, 1, 0, 0, 0, true, -657434},
      {9999, 12, 31, 0, 0, 0, true, 2958465},
      {2023, 2, 29, 0, 0, 0, false, 0},
      {1900, 2, 29, 0, 0, 0, false, 0},
      {99, 12, 31, 0, 0, 0, false, 0},
      {10000, 1, 1, 0, 0, 0, false, 0},
      {2023, 0, 1, 0, 0, 0, false, 0},
      {2023, 13, 1, 0, 0, 0, false, 0},
      {2023, 4, 31, 0, 0, 0, false, 0},
      {2023, 1, 0, 0, 0, 0, false, 0},
      {2023, 1, 1, 24, 0, 0, false, 0},
      {2023, 1, 1, 0, 60, 0, false, 0},
      {2023, 1, 1, 0, 0, -1, false, 0},
  };
  for (const auto& c : cases) {
    COleDateTime d(c.y, c.mo, c.d, c.h, c.mi, c.s);
    // The status must match on every row; the day number is compared for valid rows, and a field
    // getter answers -1 for the others.
    EXPECT_EQ(d.GetStatus() == COleDateTime::valid, c.valid) << c.y << "-" << c.mo << "-" << c.d;
    if (c.valid) {
      EXPECT_DOUBLE_EQ(d.m_dt, c.value) << c.y << "-" << c.mo << "-" << c.d;
      EXPECT_EQ(d.GetYear(), c.y);
      EXPECT_EQ(d.GetSecond(), c.s);
    } else {
      EXPECT_EQ(d.GetYear(), -1);
    }
  }
}

TEST(COleDateTimeTest, ReadsFieldsRoundedToTheSecond) {
  // 30.6 seconds must read as 31: fields are rounded, not cut off.
  COleDateTime d(45063.0 + (10 * 3600 + 20 * 60 + 30.6) / 86400.0);
  EXPECT_EQ(Text(d), "2023-05-17 10:20:31");
  EXPECT_EQ(d.GetDayOfWeek(), 4);  // Wednesday
  // 31 + 28 + 31 + 30 days up to the end of April, plus 17, makes 137; January 1 is day 1.
  EXPECT_EQ(d.GetDayOfYear(), 137);
  // The value lies about 0.009 seconds before midnight, so rounding carries through to the next
  // day, number 3.
  EXPECT_EQ(Text(COleDateTime(2.9999999)), "1900-01-02 00:00:00");
  EXPECT_EQ(Text(COleDateTime(-1.25)), "1899-12-29 06:00:00");
  EXPECT_EQ(COleDateTime(3e7).GetYear(), -1);  // beyond 9999
  SYSTEMTIME st{};
  ASSERT_TRUE(COleDateTime(2024, 2, 29, 1, 2, 3).GetAsSystemTime(st));
  EXPECT_EQ(st.wDayOfWeek, 4);  // Thursday, counted from Sunday = 0
  EXPECT_EQ(st.wDay, 29);

  COleDateTime n;
  n.SetStatus(COleDateTime::null);
  EXPECT_EQ(n.GetHour(), -1);
  EXPECT_FALSE(n.GetAsSystemTime(st));
}

TEST(COleDateTimeTest, ArithmeticRunsOnTheTimeLine) {
  COleDateTime early(1899, 12, 29, 6, 0, 0);
  // The stored -1.25 lies at -1 + 0.25 = -0.75 on the time line. Adding 0.5 gives -0.25, which is
  // 18:00 of day -1 and is stored as -1.75. Adding to the stored value directly would give -0.75,
  // 18:00 of the wrong day.
  EXPECT_EQ(Text(early + COleDateTimeSpan(0.5)), "1899-12-29 18:00:00");
  EXPECT_EQ(Text(early + COleDateTimeSpan(1.0)), "1899-12-30 06:00:00");
  EXPECT_EQ(Text(COleDateTime(1900, 1, 1, 3, 0, 0) - COleDateTimeSpan(3, 0, 0, 0)),
            "1899-12-29 03:00:00");
  // 2 - (-0.75) = 2.75 days; subtracting the stored values would give 3.25.
  EXPECT_DOUBLE_EQ((COleDateTime(1900, 1, 1, 0, 0, 0) - early).m_span, 2.75);
  EXPECT_EQ((COleDateTime(2024, 3, 1, 0, 0, 0) - COleDateTime(2024, 2, 28, 0, 0, 0)).GetDays(), 2);

  COleDateTime d(2024, 2, 28, 23, 0, 0);
  d += COleDateTimeSpan(0, 2, 0, 0);
  EXPECT_EQ(Text(d), "2024-02-29 01:00:00");
  EXPECT_TRUE(early < d);
  // As a plain number -1.75 is below -1.25, yet it is the later time, so comparison has to use the
  // time line too.
  EXPECT_TRUE(COleDateTime(-1.75) > early);  // 18:00 of the same negative day
  EXPECT_TRUE(COleDateTime(45351.0) == COleDateTime(2024, 2, 29, 0, 0, 0));

  COleDateTime null_date, invalid_date(2023, 2, 30, 0, 0, 0);
  null_date.SetStatus(COleDateTime::null);
  COleDateTimeSpan null_span;
  null_span.SetStatus(COleDateTimeSpan::null);
  // A null or invalid operand passes its status on to the result, and a sum beyond the year 9999
  // becomes invalid.
  EXPECT_EQ((null_date + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::null);
  EXPECT_EQ((invalid_date + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ((d + null_span).GetStatus(), COleDateTime::null);
  EXPECT_EQ((invalid_date - d).GetStatus(), COleDateTimeSpan::invalid);
  EXPECT_EQ((COleDateTime(9999, 12, 31, 0, 0, 0) + COleDateTimeSpan(1.0)).GetStatus(),
            COleDateTime::invalid);
  // The two differ in nothing but the status that was set, so equality has to take it into
  // account.
  EXPECT_FALSE(null_date == COleDateTime());
}

TEST(COleDateTimeTest, ConvertsCTimeAndFileTimeToLocalTime) {
  // In this notation -1 means one hour east of UTC. Summer time runs from the last Sunday in March
  // to the last Sunday in October.
  kelo::sys::ScopedTimeZoneOverride zone(Zone("CET-1CEST,M3.5.0,M10.5.0/3"));
  struct {
    std::time_t utc;
    const char* local;
  } cases[] = {
      {0, "1970-01-01 01:00:00"},
      {4118126400, "2100-07-01 14:00:00"},  // after 2038, summer time
      {-86400, "1969-12-31 01:00:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(COleDateTime(c.utc)), c.local) << c.utc;
    FILETIME ft = QuadToFileTime(kelo::sys::UnixSecondsToFileTime(c.utc));
    // The same instant given as a FILETIME must lead to the same local time.
    EXPECT_EQ(Text(COleDateTime(ft)), c.local) << c.utc;
  }
  // The third field is the day of the week. It is 0, Sunday, although the date is a Wednesday, and
  // the result does not depend on it.
  SYSTEMTIME st{2023, 5, 0, 17, 10, 20, 30, 999};  // no zone change, milliseconds dropped
  EXPECT_EQ(Text(COleDateTime(st)), "2023-05-17 10:20:30");
}

TEST(COleDateTimeTest, CurrentTimeComesFromTheProcessClock) {
  kelo::sys::ScopedTimeZoneOverride zone(Zone("UTC0"));
  // Declared before the override that refers to it, so it is destroyed after it. With zone UTC0
  // the fixed time is read back without a shift.
  kelo::sys::ManualClock clock(0, kelo::sys::UnixSecondsToFileTime(1684318830));
  kelo::sys::ScopedClockOverride use(clock);
  EXPECT_EQ(Text(COleDateTime::GetCurrentTime()), "2023-05-17 10:20:30");
}

TEST(COleDateTimeTest, FormatsStrftimeCodesInTheCLocale) {
  COleDateTime d(2023, 5, 7, 15, 4, 9);
  struct {
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"%d.%m.%Y %H:%M:%S", "07.05.2023 15:04:09"},
      {"%a %A %b %B", "Sun Sunday May May"},
      {"%I:%M %p|%y|%j|%w", "03:04 PM|23|127|0"},
      {"%U %W", "19 18"},
      {"%c|%x|%X", "05/07/23 15:04:09|05/07/23|15:04:09"},
      {"%#d.%#m.%Y %#H", "7.5.2023 15"},
      {"%#x", "Sunday, May 7, 2023"},
      {"100%% %q %", "100% %q %"},
      {"", ""},
  };
  // The # flag drops leading zeros, or picks the long form for %x; unknown codes and a lone % at
  // the end are copied. The year began on a Sunday, so weeks counted from Sunday (%U) are one
  // ahead of those from Monday (%W).
  for (const auto& c : cases) EXPECT_EQ(d.Format(c.pattern), c.expected) << c.pattern;
  // Hour 0 is written as 12 on the 12-hour clock.
  EXPECT_EQ(COleDateTime(2023, 5, 7, 0, 30, 0).Format("%I %p"), "12 AM");

  COleDateTime n;
  n.SetStatus(COleDateTime::null);
  EXPECT_EQ(n.Format("%Y"), "");
  EXPECT_EQ(COleDateTime(2023, 2, 30, 0, 0, 0).Format("%Y"), "Invalid DateTime");
}

}  // namespace
