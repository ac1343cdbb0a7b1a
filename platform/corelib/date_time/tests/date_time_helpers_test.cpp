/*
 * Checks the date helpers with a fixed clock and the Berlin time zone, so that results depending
 * on "today" or on the local offset can be written down as constants. Most tests run a table of
 * inputs and compare through Text, which folds status and value into one string. The fixture's
 * clock starts where the UTC date and the Berlin date differ; two tests move it to check other
 * offsets.
 */
#include "platform/corelib/date_time/date_time_helpers.h"

#include <gtest/gtest.h>

#include "platform/corelib/date_time/tests/berlin_time.h"

using kelo::corelib::CDateTimeHelpers;

namespace {

using kelo::corelib_test::BerlinTime;
using kelo::corelib_test::Date;
using kelo::corelib_test::UtcSeconds;

using DateTimeHelpersTest = BerlinTime;

// The status is examined before formatting, so a table can expect "null" or "invalid" in the same
// column as a date.
CString Text(const COleDateTime& date) {
  if (date.GetStatus() == COleDateTime::null) return "null";
  if (date.GetStatus() != COleDateTime::valid) return "invalid";
  return date.Format("%Y-%m-%d %H:%M:%S");
}

struct TextCase {
  const char* text;
  const char* expected;
};

// Fields the pattern does not name are expected as 1 January 1970 and midnight. The century base
// is added to a two-digit year: 23 with base 2000 is 2023, while base 0 leaves the year 23, which
// is refused.
TEST_F(DateTimeHelpersTest, ParsesWithAPattern) {
  struct Case {
    const char* pattern;
    const char* text;
    int centuryBase;
    const char* expected;
  } cases[] = {
      {"dd.MM.yyyy", "17.05.2023", 0, "2023-05-17 00:00:00"},
      {"ddMMyyHHmmss", "170523102030", 2000, "2023-05-17 10:20:30"},
      {"HH:mm:ss", "10:20", 0, "1970-01-01 10:20:00"},  // seconds lie beyond the text
      {"hh:mm tt", "03:15 PM", 0, "1970-01-01 15:15:00"},
      {"hh:mm tt", "12:05 AM", 0, "1970-01-01 00:05:00"},
      {"hh:mm tt", "12:05 PM", 0, "1970-01-01 12:05:00"},
      {"hh:mm", "12:05", 0, "1970-01-01 12:05:00"},  // no marker: as written
      {"dd.MM.yyyy", " 7.05.2023", 0, "2023-05-07 00:00:00"},
      {"", "17.05.2023", 0, "1970-01-01 00:00:00"},
      {"dd.MM.yyyy", "1x.05.2023", 0, "invalid"},
      {"dd.MM.yyyy", "31.02.2023", 0, "invalid"},
      {"dd.MM.yy", "17.05.23", 0, "invalid"},  // the year 23
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(Text(CDateTimeHelpers::ParseWithFormat(c.pattern, c.text, c.centuryBase)), c.expected)
        << c.pattern << " / " << c.text;
  }
}

// Parts absent from a text are filled from the local date, so "2023-05" takes the day 31 from the
// clock and an empty text gives today's midnight.
TEST_F(DateTimeHelpersTest, CompactAndTimeOfDayTextsUseTodayInTheLocalZone) {
  // The clock stands at 23:30 UTC on 30 March: 31 March in Berlin.
  const TextCase compact[] = {
      {"20230517", "2023-05-17 00:00:00"},
      {"2023-05-17T10:20:30", "2023-05-17 10:20:30"},
      {"20230517102030", "2023-05-17 10:20:30"},
      {"2023-05-17T10:20:30+02:00", "2023-05-17 10:20:30"},
      {"2023-05", "2023-05-31 00:00:00"},
      {"2023-06", "invalid"},  // no 31 June
      {"2023-0A-17", "invalid"},
      {"", "2024-03-31 00:00:00"},
  };
  for (const TextCase& c : compact) {
    EXPECT_STREQ(Text(CDateTimeHelpers::ParseCompactDateTime(c.text)), c.expected) << c.text;
  }
  const TextCase timeOfDay[] = {
      {"10:20", "2024-03-31 10:20:00"},
      {"102030", "2024-03-31 10:20:30"},
      {"1x:20", "invalid"},
      {"25:00", "invalid"},
  };
  for (const TextCase& c : timeOfDay) {
    EXPECT_STREQ(Text(CDateTimeHelpers::ParseTimeOfDay(c.text)), c.expected) << c.text;
  }
  // Clocks go back later that night, so the offset is still two hours. A one-hour offset would
  // give 23:30 on 26 October and the wrong day.
  SetUtcNow(UtcSeconds(2024, 10, 26, 22, 30, 0));  // 27 October, 00:30 summer time
  EXPECT_STREQ(Text(CDateTimeHelpers::ParseTimeOfDay("0800")), "2024-10-27 08:00:00");
}

// The epoch itself is expected as null, just like a text that does not parse. Fractions are
// dropped toward the past: half a second before 1970 gives 23:59:59, where cutting toward zero
// would give 00:00:00.
TEST_F(DateTimeHelpersTest, ParsesIsoTextsToUtc) {
  const TextCase withColon[] = {
      {"1970-01-01T00:00:00Z", "null"},
      {"2023-05-17T10:20:30.750+02:00", "2023-05-17 08:20:30"},
      {"2023-05-17 10:20", "2023-05-17 10:20:00"},
      {"2040-07-01T12:00:00Z", "2040-07-01 12:00:00"},  // after 2038
      {"1901-01-01T00:00:00Z", "1901-01-01 00:00:00"},  // before 1901
      {"1969-12-31T23:59:59.500Z", "1969-12-31 23:59:59"},
      {"2023-05-17T10:20:30+0200", "null"},
      {"garbage", "null"},
  };
  for (const TextCase& c : withColon) {
    EXPECT_STREQ(Text(CDateTimeHelpers::ParseIsoDateTime(c.text, false)), c.expected) << c.text;
  }
  // A zone behind UTC is added: 10:20:30 plus 1:30 is 11:50:30.
  EXPECT_STREQ(Text(CDateTimeHelpers::ParseIsoDateTime("2023-05-17T10:20:30-0130", true)), "2023-05-17 11:50:30");
  EXPECT_STREQ(Text(CDateTimeHelpers::ParseIsoDateTime("1500-01-01T00:00:00Z", false)), "null");
}

TEST_F(DateTimeHelpersTest, ConvertsBetweenDateForms) {
  FILETIME fileTime{};
  CDateTimeHelpers::UnixTimeToFileTime(2147483648LL, fileTime);  // one second past 2038's limit
  SYSTEMTIME fields{};
  ASSERT_TRUE(CDateTimeHelpers::SystemTimeFromFileTime(fileTime, fields));
  EXPECT_EQ(Text(COleDateTime(fields)), CString("2038-01-19 03:14:08"));
  // The round trip must return the same 64-bit count. The high half is widened before the shift,
  // because shifting a 32-bit value by 32 is undefined.
  EXPECT_EQ(CDateTimeHelpers::DateToFileTime64(COleDateTime(fields)),
            (static_cast<ULONGLONG>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime);

  // Dates that cannot be converted are expected to answer zero instead of some plausible time.
  COleDateTime invalid;
  invalid.SetStatus(COleDateTime::invalid);
  EXPECT_EQ(CDateTimeHelpers::DateToFileTime64(invalid), 0u);
  EXPECT_EQ(CDateTimeHelpers::DateToSystemTime(invalid).wYear, 0);
  // The third field is the day of the week, so this is 30 February.
  SYSTEMTIME impossible{2023, 2, 0, 30, 0, 0, 0, 0};
  EXPECT_EQ(CDateTimeHelpers::SystemTimeToFileTime64(impossible), 0u);

  SYSTEMTIME time = CDateTimeHelpers::DateToSystemTime(Date(2024, 1, 31, 14, 30, 5));
  CDateTimeHelpers::AddMonths(time, 1);
  EXPECT_EQ(Text(COleDateTime(time)), CString("2024-02-29 14:30:05"));
  // Counts on from the clamped date: 25 months after 29 February 2024 is 29 March 2026, so the
  // original day 31 does not come back.
  CDateTimeHelpers::AddMonths(time, 25);
  EXPECT_EQ(Text(COleDateTime(time)), CString("2026-03-29 14:30:05"));
}

// The bias is what must be added to local time to get UTC, in days, hence minus one hour for
// Berlin. In July the real offset is two hours, yet the same value is expected.
TEST_F(DateTimeHelpersTest, TimeZoneBiasIsTheStandardBias) {
  EXPECT_DOUBLE_EQ(CDateTimeHelpers::GetTimeZoneBias().m_span, -60.0 / 1440);
  SetUtcNow(UtcSeconds(2024, 7, 1, 12, 0, 0));
  EXPECT_DOUBLE_EQ(CDateTimeHelpers::GetTimeZoneBias().m_span, -60.0 / 1440);
}

// Needs neither clock nor zone, so it does without the fixture. Start and length select a window
// of the text, and reading stops at the first character that cannot continue the number: "12a4"
// gives 12. A window without a number gives -1, also when it starts at the end of the text.
TEST(DateTimeHelpersParseIntTest, ReadsANumberAtAPlace) {
  struct Case {
    int start, length;
    const char* text;
    int expected;
  } cases[] = {
      {0, 2, "17.05", 17}, {3, 2, "17.05", 5}, {0, 3, " -4x", -4}, {0, 2, "ab", -1},
      {4, 2, "1234", -1},  {0, 4, "12a4", 12}, {0, 0, "12", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CDateTimeHelpers::ParseIntAt(c.start, c.length, c.text), c.expected) << c.text;
  }
}

}  // namespace
