// CSimpleDate against Python's datetime over the years 1900 to 2099, and
// the cases its callers rely on.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/crypto/security/simple_date.h"
#include "platform/crypto/tests/crypto_test_support.h"
#include "platform/sys/clock.h"
#include "platform/sys/time_zone.h"

namespace kelo::crypto::security {
namespace {

// For every day: its day number, weekday (0 Sunday) and the six numeric
// forms; for the ends of the months and a sample of the other days, the
// date 1, 6, 14 and 25 months later and 14 months earlier with the day
// lowered to the month's length (0 where it is not computed).
constexpr char kReference[] = R"PY(
import calendar, datetime, sys
def move(d, n):
    m = d.month - 1 + n
    y = d.year + m // 12
    m = m % 12 + 1
    return datetime.date(y, m, min(d.day, calendar.monthrange(y, m)[1]))
lines = []
d = datetime.date(1900, 1, 1)
while d.year < 2100:
    fields = [d.toordinal() + 1721425, d.isoweekday() % 7, d.year, d.month, d.day]
    y2, m, dd = d.year % 100, d.month, d.day
    fields += [f"{m:02}/{dd:02}/{y2:02}", f"{dd:02}/{m:02}/{y2:02}", f"{y2:02}/{m:02}/{dd:02}",
               f"{m:02}/{dd:02}/{d.year:04}", f"{dd:02}/{m:02}/{d.year:04}", f"{d.year:04}/{m:02}/{dd:02}"]
    sampled = d.day >= 28 or d.toordinal() % 9 == 0
    for n in (1, 6, 14, 25, -14):
        if sampled and 1900 <= d.year + (d.month - 1 + n) // 12 < 2100:
            fields.append(move(d, n).toordinal() + 1721425)
        else:
            fields.append(0)
    lines.append(" ".join(map(str, fields)))
    d += datetime.timedelta(days=1)
sys.stdout.write("\n".join(lines) + "\n")
)PY";

TEST(SimpleDate, AgreesWithPythonFrom1900To2099) {
  test::TempFolder folder;
  test::WriteBytes(folder.File("reference.py"), test::Bytes(kReference));
  // The reference comes from a real interpreter at a fixed path, so a machine without it fails
  // here and does not skip the test.
  test::CommandResult reference = test::RunCommand("/usr/bin/python3 " + test::Quote(folder.File("reference.py")));
  ASSERT_EQ(reference.status, 0) << reference.output;
  std::istringstream lines(reference.output);
  int checked = 0;
  LONG number = 0;
  int weekday = 0, year = 0, month = 0, day = 0;
  // The loop also ends on a malformed or cut-off line, without an error; the count after it is
  // what catches that.
  while (lines >> number >> weekday >> year >> month >> day) {
    std::string forms[6];
    // None of the six forms contains a blank, so each is one token. All fields of a line must be
    // read even where they go unused, or the next line starts in the wrong place.
    for (std::string& form : forms) lines >> form;
    LONG moved[5];
    for (LONG& value : moved) lines >> value;
    // Mind the argument order: month, day, year here, but year, month, day in the constructor.
    ASSERT_EQ(CSimpleDate::DayNumberOf(month, day, year), number) << year << "-" << month << "-" << day;
    int m = 0, d = 0, y = 0;
    CSimpleDate::DateOfDayNumber(number, &m, &d, &y);
    // The three parts are packed into one number, 20000101 for January 1, 2000, so that a single
    // comparison covers them.
    ASSERT_EQ(y * 10000 + m * 100 + d, year * 10000 + month * 100 + day) << number;
    CSimpleDate date(year, month, day, 0, 0, 0, 0);
    ASSERT_TRUE(date.IsValid());
    ASSERT_EQ(date.GetDayOfWeek(), weekday) << number;
    // Formats 0 to 5 must stay in the order in which the script writes its forms.
    for (int format = 0; format < 6; ++format) {
      CSimpleDate formatted(year, month, day, 0, 0, 0, format);
      ASSERT_EQ(formatted.FormatNumericDate(), forms[format]) << number << " format " << format;
    }
    const int steps[] = {1, 6, 14, 25};
    for (int i = 0; i < 4; ++i) {
      // Zero marks a move that the script did not compute, either because the day was not sampled
      // or because the target leaves 1900 to 2099.
      if (moved[i] == 0) continue;
      // A new object for each step keeps one move from affecting the next.
      CSimpleDate later(year, month, day, 0, 0, 0, 0);
      ASSERT_EQ(later.AddMonths(steps[i]).GetDayNumber(), moved[i]) << number << " +" << steps[i];
    }
    CSimpleDate earlier(year, month, day, 0, 0, 0, 0);
    if (moved[4] != 0) {
      ASSERT_EQ(earlier.SubtractMonths(14).GetDayNumber(), moved[4]) << number << " -14";
    }
    ++checked;
  }
  // 200 years of 365 days make 73000, plus 49 leap days: 1904 to 2096 in steps of four, with 2000
  // among them and 1900 not.
  EXPECT_EQ(checked, 73049);
}

TEST(SimpleDate, CalendarCases) {
  // Day numbers are Julian day numbers. The script reaches the same value from Python's ordinal:
  // 730120 + 1721425 = 2451545.
  EXPECT_EQ(CSimpleDate(2000, 1, 1, 0, 0, 0, 0).GetDayNumber(), 2451545);
  EXPECT_EQ(CSimpleDate(2000, 1, 1, 0, 0, 0, 0).GetDayOfWeek(), 6);
  // 31 days of January and 29 of February lie between, so 2451545 + 60; the sum is right only if
  // 2000 is a leap year.
  EXPECT_EQ(CSimpleDate(2000, 3, 1, 0, 0, 0, 0).GetDayNumber(), 2451605);
  EXPECT_FALSE(CSimpleDate(2023, 2, 29, 0, 0, 0, 0).IsValid());
  EXPECT_TRUE(CSimpleDate(2024, 2, 29, 0, 0, 0, 0).IsValid());
  EXPECT_TRUE(CSimpleDate(2000, 2, 29, 0, 0, 0, 0).IsValid());
  EXPECT_FALSE(CSimpleDate(1900, 2, 29, 0, 0, 0, 0).IsValid());

  CSimpleDate august(2023, 8, 31, 0, 0, 0, CSimpleDate::kYear4MonthDay);
  EXPECT_EQ(august.AddMonths(6).FormatNumericDate(), "2024/02/29");
  CSimpleDate january(2023, 1, 31, 0, 0, 0, CSimpleDate::kYear4MonthDay);
  EXPECT_EQ(january.AddMonths(1).FormatNumericDate(), "2023/02/28");
  CSimpleDate march(2023, 3, 15, 0, 0, 0, CSimpleDate::kYear4MonthDay);
  // Fourteen months back from March 2023 cross two turns of the year: three lead to December 2022
  // and eleven more to January 2022.
  EXPECT_EQ(march.SubtractMonths(14).FormatNumericDate(), "2022/01/15");

  // A date with month 13 is marked invalid and its fields read 0. Arithmetic leaves it so,
  // formatting gives empty text and comparisons answer false, so callers need IsValid to tell this
  // from an ordinary "not before".
  CSimpleDate invalid(2023, 13, 1, 0, 0, 0, 0);
  EXPECT_FALSE(invalid.IsValid());
  invalid.AddDays(5);
  EXPECT_EQ(invalid.GetMonth(), 0);
  EXPECT_EQ(invalid.FormatDate(), "");
  EXPECT_FALSE(invalid.IsBefore(august));

  CSimpleDate sunday(2003, 1, 5, 0, 0, 0, CSimpleDate::kMonthDayYear2);
  EXPECT_EQ(sunday.FormatNumericDate(), "01/05/03");
  EXPECT_EQ(sunday.FormatDate(), "Sun Jan 05 2003");
  EXPECT_EQ(sunday.FormatLongDate(), "Sunday January 05 2003");
  // Formats end at 5; a larger number gives empty text although the date itself is valid.
  CSimpleDate sixth(2003, 1, 5, 0, 0, 0, 6);
  EXPECT_EQ(sixth.FormatNumericDate(), "");

  CSimpleDate copy(1999, 1, 1, 0, 0, 0, 0);
  copy.Assign(sunday);
  EXPECT_TRUE(copy.IsSame(sunday));
  EXPECT_TRUE(copy.AddDays(1).IsAfter(sunday));
}

TEST(SimpleDate, TodayAndTheTimeOfDayComeFromTheClock) {
  // The clock gives a UTC instant and the date is taken in local time. Without this override the
  // hours, and near midnight the day, would depend on the machine's zone.
  kelo::sys::ScopedTimeZoneOverride utc(kelo::sys::LoadTimeZone("UTC"));
  // The texts use the twelve-hour clock while hour counts from 0 to 23, so midnight is "12:30 AM"
  // with hour 0 and noon is "12:00 PM" with hour 12.
  struct Case {
    std::int64_t unix_seconds;
    const char* time;
    const char* short_time;
    int hour;
  };
  const Case kCases[] = {
      {1041726600, "12:30:00   AM", "12:30 AM", 0},   // 2003-01-05 00:30
      {1041771900, "01:05:00   PM", "01:05 PM", 13},  // 13:05
      {1041768000, "12:00:00   PM", "12:00 PM", 12},  // noon
  };
  for (const Case& c : kCases) {
    kelo::sys::ManualClock clock(0, static_cast<ULONGLONG>(kelo::sys::UnixSecondsToFileTime(c.unix_seconds)));
    kelo::sys::ScopedClockOverride use(clock);
    CSimpleDate today(CSimpleDate::kYear4MonthDay);
    EXPECT_EQ(today.FormatNumericDate(), "2003/01/05");
    EXPECT_EQ(today.FormatTime(CSimpleDate::kMarkerAmPm), c.time);
    EXPECT_EQ(today.FormatShortTime(CSimpleDate::kMarkerAmPm), c.short_time);
    // Without the marker flag the digits must be the same; the comparison stops after five
    // characters and leaves open what follows them.
    EXPECT_EQ(today.FormatShortTime(0).substr(0, 5), std::string(c.short_time).substr(0, 5));
    EXPECT_EQ(today.GetHour(), c.hour);
    char buffer[6] = {'x', 'x', 'x', 'x', 'x', 'x'};
    // The size of 5 has room for the digits but not for a terminator or the marker. The sixth byte
    // shows that nothing is written past the size given.
    today.CopyShortTimeText(buffer, 5, CSimpleDate::kMarkerAmPm);
    EXPECT_EQ(std::string(buffer, 6), std::string(c.short_time).substr(0, 5) + "x");
  }
  kelo::sys::ManualClock clock(0, static_cast<ULONGLONG>(kelo::sys::UnixSecondsToFileTime(1041726600)));
  kelo::sys::ScopedClockOverride use(clock);
  // Days over the mean length of a year, cut toward zero.
  EXPECT_EQ(CSimpleDate(1973, 1, 5, 0, 0, 0, 0).GetAgeInYears(), 29);
  // From January 5, 1973 to the clock's January 5, 2003 are 10957 days, or 29.998 mean years, so
  // the age is still 29 on the birthday itself. One day more, 10958, gives 30.
  EXPECT_EQ(CSimpleDate(1973, 1, 4, 0, 0, 0, 0).GetAgeInYears(), 30);
  // A birth date 365 days ahead gives about -0.999, which cutting toward zero turns into 0;
  // rounding down would give -1.
  EXPECT_EQ(CSimpleDate(2004, 1, 5, 0, 0, 0, 0).GetAgeInYears(), 0);
}

}  // namespace
}  // namespace kelo::crypto::security
