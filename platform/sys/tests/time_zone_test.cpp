/*
 * Checks conversion between UTC and local time, the description of a zone's yearly rule and the
 * choice of zone from TZ. ScopedTimeZoneOverride puts a zone in force for a scope, and conversions
 * given a null zone then use it. Expected values are written as Civil dates, turned into
 * SYSTEMTIME for the calls and compared field by field.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sys/clock.h"
#include "platform/sys/time_zone.h"

using kelo::sys::ScopedTimeZoneOverride;

namespace {

struct Civil {
  WORD year, month, day, hour, minute;
};

// The day of the week is left 0; the conversions work from the date alone.
SYSTEMTIME ToSystemTime(const Civil& c) { return SYSTEMTIME{c.year, c.month, 0, c.day, c.hour, c.minute, 0, 0}; }

::testing::AssertionResult Same(const SYSTEMTIME& st, const Civil& c) {
  // Seconds and the day of the week are not compared; the cases are exact to the minute.
  if (st.wYear == c.year && st.wMonth == c.month && st.wDay == c.day && st.wHour == c.hour &&
      st.wMinute == c.minute)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << st.wYear << "-" << st.wMonth << "-" << st.wDay << " "
                                       << st.wHour << ":" << st.wMinute;
}

// One moment written both ways, so the same type serves tests in either direction.
struct Conversion {
  Civil utc, local;
};

// Changes in Berlin: 31 March 2024 02:00 -> 03:00, 27 October 2024 03:00 -> 02:00.
const Conversion kUtcToLocal[] = {
    {{2024, 3, 31, 0, 59}, {2024, 3, 31, 1, 59}},
    {{2024, 3, 31, 1, 0}, {2024, 3, 31, 3, 0}},
    {{2024, 10, 27, 0, 59}, {2024, 10, 27, 2, 59}},  // first pass through 02:xx
    {{2024, 10, 27, 1, 0}, {2024, 10, 27, 2, 0}},    // second pass
    {{2024, 1, 15, 12, 0}, {2024, 1, 15, 13, 0}},
    {{2040, 7, 1, 12, 0}, {2040, 7, 1, 14, 0}},      // after 2038, from the yearly rule
    {{1975, 7, 1, 12, 0}, {1975, 7, 1, 13, 0}},      // no daylight saving in 1975
};

std::shared_ptr<const kelo::sys::TimeZone> Berlin() {
  auto zone = kelo::sys::LoadTimeZone("Europe/Berlin");
  // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
  EXPECT_NE(zone, nullptr) << "the tzdata package provides Europe/Berlin";
  return zone;
}

}  // namespace

TEST(TimeZone, BerlinUtcToLocalAcrossDaylightSavingChanges) {
  ScopedTimeZoneOverride use(Berlin());
  for (const Conversion& c : kUtcToLocal) {
    SYSTEMTIME utc = ToSystemTime(c.utc), local{};
    ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local));
    EXPECT_TRUE(Same(local, c.local)) << "from UTC " << c.utc.year << "-" << c.utc.month << "-"
                                      << c.utc.day << " " << c.utc.hour << ":" << c.utc.minute;
    FILETIME ft{}, local_ft{};
    SystemTimeToFileTime(&utc, &ft);
    // File times must take the offset of the moment converted: 00:59 UTC on 31 March gives 01:59
    // (+1 hour), one minute later 01:00 gives 03:00 (+2 hours).
    ASSERT_TRUE(FileTimeToLocalFileTime(&ft, &local_ft));
    FileTimeToSystemTime(&local_ft, &local);
    EXPECT_TRUE(Same(local, c.local));
  }
}

TEST(TimeZone, BerlinLocalToUtcInTheSpringGapAndAutumnOverlap) {
  const Conversion cases[] = {
      // 02:30 does not exist in spring: read with the winter offset (= 03:30 summer time).
      {{2024, 3, 31, 1, 30}, {2024, 3, 31, 2, 30}},
      {{2024, 3, 31, 1, 0}, {2024, 3, 31, 3, 0}},
      // 02:30 happens twice in autumn: the first one (summer time) is taken.
      {{2024, 10, 27, 0, 30}, {2024, 10, 27, 2, 30}},
      {{2024, 10, 27, 2, 30}, {2024, 10, 27, 3, 30}},
      {{2024, 7, 1, 10, 0}, {2024, 7, 1, 12, 0}},
      {{2024, 12, 1, 11, 0}, {2024, 12, 1, 12, 0}},
  };
  ScopedTimeZoneOverride use(Berlin());
  for (const Conversion& c : cases) {
    SYSTEMTIME local = ToSystemTime(c.local), utc{};
    ASSERT_TRUE(TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc));
    EXPECT_TRUE(Same(utc, c.utc)) << "from local " << c.local.month << "-" << c.local.day << " "
                                  << c.local.hour << ":" << c.local.minute;
    FILETIME local_ft{}, ft{};
    SystemTimeToFileTime(&local, &local_ft);
    // The second way, through file times, must settle the gap and the overlap alike: 02:30 on 31
    // March less 1 hour is 01:30 UTC, 02:30 on 27 October less 2 hours is 00:30 UTC.
    ASSERT_TRUE(LocalFileTimeToFileTime(&local_ft, &ft));
    FileTimeToSystemTime(&ft, &utc);
    EXPECT_TRUE(Same(utc, c.utc));
  }
}

TEST(TimeZone, InformationDescribesTheYearlyRule) {
  ScopedTimeZoneOverride use(Berlin());
  SYSTEMTIME july{2024, 7, 0, 1, 12, 0, 0, 0};
  FILETIME ft{};
  SystemTimeToFileTime(&july, &ft);
  // The current time decides whether daylight or standard time is reported, so the clock is fixed
  // at noon UTC on 1 July.
  kelo::sys::ManualClock clock(0, FileTimeToQuad(ft));
  kelo::sys::ScopedClockOverride use_clock(clock);

  TIME_ZONE_INFORMATION tzi{};
  EXPECT_EQ(GetTimeZoneInformation(&tzi), TIME_ZONE_ID_DAYLIGHT);
  // Biases are minutes to add to local time to get UTC, so zones east of Greenwich are negative.
  // The daylight bias comes on top: -60 - 60 = -120, or UTC+2 in summer.
  EXPECT_EQ(tzi.Bias, -60);
  EXPECT_EQ(tzi.StandardBias, 0);
  EXPECT_EQ(tzi.DaylightBias, -60);
  EXPECT_EQ(std::u16string(tzi.StandardName), u"CET");
  EXPECT_EQ(std::u16string(tzi.DaylightName), u"CEST");
  EXPECT_EQ(tzi.DaylightDate.wMonth, 3);  // last Sunday of March, 02:00
  // In such a rule wDay counts weeks, and 5 stands for the last such weekday of the month.
  EXPECT_EQ(tzi.DaylightDate.wDay, 5);
  EXPECT_EQ(tzi.DaylightDate.wDayOfWeek, 0);
  EXPECT_EQ(tzi.DaylightDate.wHour, 2);
  EXPECT_EQ(tzi.StandardDate.wMonth, 10);  // last Sunday of October, 03:00
  EXPECT_EQ(tzi.StandardDate.wDay, 5);
  // Each change is given in the local time in force before it: 02:00 standard time in March, 03:00
  // summer time in October.
  EXPECT_EQ(tzi.StandardDate.wHour, 3);

  SYSTEMTIME local{};
  SYSTEMTIME noon_utc = ToSystemTime({2024, 7, 1, 12, 0});
  // Here the zone is passed in, so the result comes from the rule just read: 12:00 + 120 minutes =
  // 14:00.
  ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(&tzi, &noon_utc, &local));
  EXPECT_TRUE(Same(local, {2024, 7, 1, 14, 0}));

  // 180 days after 1 July is 28 December, in milliseconds. The count, 15,552,000,000, does not fit
  // in 32 bits, hence the unsigned long long factor. Noon UTC is then 13:00 local time.
  clock.Advance(180ull * 24 * 3600 * 1000);  // late December
  EXPECT_EQ(GetTimeZoneInformation(&tzi), TIME_ZONE_ID_STANDARD);
  GetLocalTime(&local);
  EXPECT_TRUE(Same(local, {2024, 12, 28, 13, 0}));
}

TEST(TimeZone, DefaultZoneFollowsTz) {
  struct Case {
    const char* tz;
    Civil local_of_july_noon_utc;
  };
  // Covers zone names, also with a leading colon, and rules spelled out in the POSIX form, where
  // the sign is reversed: "-5:30" lies east of Greenwich, so 12:00 UTC becomes 17:30.
  const Case cases[] = {
      {"Europe/Berlin", {2024, 7, 1, 14, 0}},
      {":America/New_York", {2024, 7, 1, 8, 0}},
      {"CET-1CEST,M3.5.0,M10.5.0/3", {2024, 7, 1, 14, 0}},
      {"<+0530>-5:30", {2024, 7, 1, 17, 30}},
      {"UTC0", {2024, 7, 1, 12, 0}},
      {"../../etc/passwd", {2024, 7, 1, 12, 0}},  // not a zone: UTC
  };
  const char* saved = std::getenv("TZ");
  // Copied now because the setenv calls below may invalidate the pointer; after that `saved` only
  // tells whether TZ was set at all.
  std::string saved_value = saved ? saved : "";
  for (const Case& c : cases) {
    setenv("TZ", c.tz, 1);
    // Loaded anew in each round, after TZ has changed.
    ScopedTimeZoneOverride use(kelo::sys::LoadDefaultTimeZone());
    SYSTEMTIME utc = ToSystemTime({2024, 7, 1, 12, 0}), local{};
    ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local));
    EXPECT_TRUE(Same(local, c.local_of_july_noon_utc)) << c.tz;
  }
  if (saved)
    setenv("TZ", saved_value.c_str(), 1);
  else
    unsetenv("TZ");
}
