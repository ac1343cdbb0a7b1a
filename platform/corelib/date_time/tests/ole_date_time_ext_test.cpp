/*
 * Exercises COleDateTimeExt under a fixture whose local zone is one hour ahead of UTC in winter
 * and two in summer. The tables build a fresh date from a plain COleDateTime for each row, apply
 * one operation and compare the formatted text, so they agree to the whole second. The remaining
 * tests compare values and look at the status, because a refused operation may either leave the
 * date as it was or mark it invalid.
 */
#include "platform/corelib/date_time/ole_date_time_ext.h"

#include <gtest/gtest.h>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/date_time/tests/berlin_time.h"

using kelo::corelib::COleDateTimeExt;

namespace {

using kelo::corelib_test::BerlinTime;
using kelo::corelib_test::Date;
using kelo::corelib_test::UtcSeconds;

using OleDateTimeExtTest = BerlinTime;

// Day 0 of the OLE date scale is 30 December 1899. It is a well-formed date, yet IsValid rejects
// it, while the following day, stored as 1, passes. A default object and an empty variant both
// carry the null status.
TEST_F(OleDateTimeExtTest, IsValidNeedsAValidStatusAndAPositiveValue) {
  EXPECT_FALSE(COleDateTimeExt().IsValid());
  EXPECT_EQ(COleDateTimeExt().GetStatus(), COleDateTime::null);
  EXPECT_FALSE(COleDateTimeExt(Date(1899, 12, 30)).IsValid());
  EXPECT_TRUE(COleDateTimeExt(Date(1899, 12, 31)).IsValid());
  EXPECT_EQ(COleDateTimeExt(CComVariant()).GetStatus(), COleDateTime::null);
  EXPECT_TRUE(COleDateTimeExt(CComVariant(45000.5, VT_DATE)).IsValid());
}

// Months and years land on midnight and clamp the day to the end of the target month: 31 January
// 2023 14:30 plus one month is 28 February 00:00. Seconds, hours, days and weeks keep the time of
// day and carry over month and year ends.
TEST_F(OleDateTimeExtTest, CalendarArithmetic) {
  enum Op { kSeconds, kHours, kDays, kWeeks, kMonths, kYears };
  struct Case {
    COleDateTime start;
    Op op;
    long long count;
    COleDateTime expected;
  } cases[] = {
      {Date(2023, 1, 31, 14, 30), kMonths, 1, Date(2023, 2, 28)},
      {Date(2024, 1, 31, 14, 30), kMonths, 1, Date(2024, 2, 29)},
      {Date(2023, 3, 15, 9, 0), kMonths, 13, Date(2024, 4, 15)},
      {Date(2023, 12, 31), kMonths, 2, Date(2024, 2, 29)},
      {Date(2024, 2, 29, 8, 0), kYears, 1, Date(2025, 2, 28)},
      {Date(2024, 2, 29), kYears, -4, Date(2020, 2, 29)},
      {Date(2024, 3, 1, 10, 0), kDays, -1, Date(2024, 2, 29, 10, 0)},
      {Date(2024, 2, 20, 10, 0), kWeeks, 2, Date(2024, 3, 5, 10, 0)},
      {Date(2023, 12, 31, 23, 59, 30), kSeconds, 45, Date(2024, 1, 1, 0, 0, 15)},
      // Wall-clock arithmetic: the day the clocks go forward has no 02:30,
      // but the stored value is a wall time and moves by exactly one hour.
      {Date(2024, 3, 31, 1, 30), kHours, 1, Date(2024, 3, 31, 2, 30)},
      {Date(2024, 10, 27, 2, 30), kHours, 24, Date(2024, 10, 28, 2, 30)},
  };
  for (const Case& c : cases) {
    COleDateTimeExt date(c.start);
    bool ok = false;
    // Days, weeks and years take a signed count and can go backwards. Seconds, hours and months
    // are cast to ULONG, where a negative count in the table would turn into a huge positive one.
    switch (c.op) {
      case kSeconds: ok = date.AddSeconds(static_cast<ULONG>(c.count)); break;
      case kHours: ok = date.AddHours(static_cast<ULONG>(c.count)); break;
      case kDays: ok = date.AddDays(static_cast<LONG>(c.count)); break;
      case kWeeks: ok = date.AddWeeks(static_cast<LONG>(c.count)); break;
      case kMonths: ok = date.AddMonths(static_cast<ULONG>(c.count)); break;
      case kYears: ok = date.AddYears(static_cast<LONG>(c.count)); break;
    }
    EXPECT_TRUE(ok) << c.start.Format("%Y-%m-%d %H:%M:%S").GetString();
    EXPECT_STREQ(date.Format("%Y-%m-%d %H:%M:%S"), c.expected.Format("%Y-%m-%d %H:%M:%S"));
  }
}

TEST_F(OleDateTimeExtTest, ArithmeticThatCannotStartChangesNothing) {
  COleDateTimeExt date(Date(2023, 5, 17, 10, 0));
  const COleDateTime before = date;
  EXPECT_FALSE(date.AddMonths(0xFFFFFFFFu));  // beyond the year 9999
  // 2023 - 3000 lies before the year 100, where the OLE date range begins.
  EXPECT_FALSE(date.AddYears(-3000));
  EXPECT_EQ(date, before);
  COleDateTimeExt none;
  // A null date refuses the addition and stays null; it does not become invalid.
  EXPECT_FALSE(none.AddMonths(1));
  EXPECT_FALSE(none.AddDays(1));
  EXPECT_EQ(none.GetStatus(), COleDateTime::null);
}

// The rows straddle both clock changes. On 31 March 01:00 UTC the local time leaps from 01:59:59
// to 03:00:00. On 27 October it falls back from 02:59:59 to 02:00:00, so different UTC times can
// share one wall time.
TEST_F(OleDateTimeExtTest, ToLocalTimeFollowsTheRulesOfTheDate) {
  struct Case {
    COleDateTime utc;
    COleDateTime local;
  } cases[] = {
      {Date(2024, 1, 15, 12, 0), Date(2024, 1, 15, 13, 0)},
      {Date(2024, 3, 31, 0, 59, 59), Date(2024, 3, 31, 1, 59, 59)},
      {Date(2024, 3, 31, 1, 0, 0), Date(2024, 3, 31, 3, 0, 0)},
      {Date(2024, 10, 27, 0, 59, 59), Date(2024, 10, 27, 2, 59, 59)},
      {Date(2024, 10, 27, 1, 0, 0), Date(2024, 10, 27, 2, 0, 0)},
      {Date(2040, 7, 1, 12, 0), Date(2040, 7, 1, 14, 0)},  // after 2038
  };
  for (const Case& c : cases) {
    COleDateTimeExt date(c.utc);
    ASSERT_TRUE(date.ToLocalTime());
    EXPECT_STREQ(date.Format("%Y-%m-%d %H:%M:%S"), c.local.Format("%Y-%m-%d %H:%M:%S"));
  }
  COleDateTimeExt none;
  EXPECT_FALSE(none.ToLocalTime());
  EXPECT_EQ(none.GetStatus(), COleDateTime::null);
}

// Zero is a real time, not an absent one, and shows as 01:00 in winter time. The 2040 value no
// longer fits in 32 signed bits.
TEST_F(OleDateTimeExtTest, UnixTimeBecomesLocalTime) {
  EXPECT_EQ(COleDateTimeExt(std::time_t{0}), Date(1970, 1, 1, 1, 0));
  EXPECT_EQ(COleDateTimeExt(static_cast<std::time_t>(UtcSeconds(2040, 7, 1, 12, 0, 0))),
            Date(2040, 7, 1, 14, 0));
}

TEST_F(OleDateTimeExtTest, SetsTheDateOrTheTimeAlone) {
  COleDateTimeExt date(Date(2023, 5, 17, 10, 20, 30));
  EXPECT_FALSE(date.SetDate(CComVariant()));
  EXPECT_FALSE(date.SetDate(CComVariant(0.0, VT_DATE)));
  EXPECT_EQ(date, Date(2023, 5, 17, 10, 20, 30));
  // The 23:00 of the argument is dropped: SetDate takes the day and keeps the 10:20:30 already
  // stored.
  EXPECT_TRUE(date.SetDate(CComVariant(static_cast<DATE>(Date(2024, 2, 29, 23, 0)), VT_DATE)));
  EXPECT_EQ(date, Date(2024, 2, 29, 10, 20, 30));
  EXPECT_TRUE(date.SetTime(0, 0, 0));
  EXPECT_EQ(date, Date(2024, 2, 29));
  // Unlike a refused SetDate, an impossible hour does not preserve the old value's status but
  // leaves the object invalid.
  EXPECT_FALSE(date.SetTime(25, 0, 0));
  EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);
}

}  // namespace
