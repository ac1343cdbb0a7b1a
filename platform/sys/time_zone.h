// The time zone of the process: its history of offsets from UTC (from the
// IANA time zone database) and its yearly daylight-saving rule. Replaceable
// like the clock, so that tests run in a zone of their choosing.
//
// Local times that do not exist (the hour skipped in spring) are read with
// the offset in force before the change, so 02:30 becomes 03:30 daylight
// time; local times that occur twice (the hour repeated in autumn) are read
// as the first of the two.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/wintypes.h"

struct TIME_ZONE_INFORMATION {
  LONG Bias;  // minutes: UTC = local time + Bias
  WCHAR StandardName[32];
  SYSTEMTIME StandardDate;  // when daylight saving ends, in local daylight time
  LONG StandardBias;
  WCHAR DaylightName[32];
  SYSTEMTIME DaylightDate;  // when daylight saving starts, in local standard time
  LONG DaylightBias;
};
using LPTIME_ZONE_INFORMATION = TIME_ZONE_INFORMATION*;

constexpr DWORD TIME_ZONE_ID_UNKNOWN = 0;
constexpr DWORD TIME_ZONE_ID_STANDARD = 1;
constexpr DWORD TIME_ZONE_ID_DAYLIGHT = 2;
constexpr DWORD TIME_ZONE_ID_INVALID = 0xFFFFFFFF;

// The current zone's yearly rule as it stands now; the answer tells whether
// daylight saving is in force at the current clock time (UNKNOWN for a zone
// without daylight saving).
DWORD GetTimeZoneInformation(LPTIME_ZONE_INFORMATION zone);

// With a null zone these use the current zone with its rules for the date
// converted; with a given zone, that zone's yearly rule.
BOOL SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION* zone, const SYSTEMTIME* utc,
                                     SYSTEMTIME* local);
BOOL TzSpecificLocalTimeToSystemTime(const TIME_ZONE_INFORMATION* zone, const SYSTEMTIME* local,
                                     SYSTEMTIME* utc);

// Conversions in the current zone with its rules for the time converted.
BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local);
BOOL LocalFileTimeToFileTime(const FILETIME* local, FILETIME* utc);

namespace kelo::sys {

// One yearly change: the day (as a month, week 1-5 with 5 the last, and day
// of the week from 0 = Sunday; as a day of the year; or as a fixed month and
// day) and the local time.
struct ZoneTransitionDate {
  enum class Form { kMonthWeekDay, kJulianNoLeap, kDayOfYear, kMonthDay };
  Form form = Form::kMonthWeekDay;
  int month = 0, week = 0, weekday = 0;
  int day = 0;  // kJulianNoLeap: 1-365; kDayOfYear: 0-365; kMonthDay: 1-31
  std::int32_t seconds = 7200;
};

struct ZoneRule {
  std::string standard_name, daylight_name;
  std::int32_t standard_offset = 0;  // seconds east of UTC
  std::int32_t daylight_offset = 0;
  bool has_daylight = false;
  ZoneTransitionDate daylight_start, daylight_end;

  // A rule in the POSIX form of the TZ variable ("CET-1CEST,M3.5.0,M10.5.0/3").
  static bool Parse(const std::string& text, ZoneRule* rule);
  std::int32_t OffsetAt(std::int64_t utc_seconds) const;
  bool IsDaylightAt(std::int64_t utc_seconds) const;
};

class TimeZone {
 public:
  virtual ~TimeZone() = default;
  // Seconds to add to UTC to get local time, at that instant.
  virtual std::int32_t OffsetAt(std::int64_t utc_seconds) const = 0;
  virtual bool IsDaylightAt(std::int64_t utc_seconds) const = 0;
  // The yearly rule in force for the present and future.
  virtual const ZoneRule& CurrentRule() const = 0;

  // The UTC instant of a local time, as described at the top of this file.
  std::int64_t LocalToUtc(std::int64_t local_seconds) const;
};

// A zone of the IANA database ("Europe/Berlin"), read from $TZDIR or
// /usr/share/zoneinfo; null when there is no such zone.
std::shared_ptr<const TimeZone> LoadTimeZone(const std::string& name);
// A zone made from a yearly rule alone.
std::shared_ptr<const TimeZone> MakeRuleTimeZone(const ZoneRule& rule);
// The machine's zone: TZ (a zone name, ":name", or a POSIX rule), else
// /etc/localtime, else UTC.
std::shared_ptr<const TimeZone> LoadDefaultTimeZone();

std::shared_ptr<const TimeZone> CurrentTimeZone();
// Sets the zone in use (null for the machine's) and answers the previous one.
std::shared_ptr<const TimeZone> SetTimeZone(std::shared_ptr<const TimeZone> zone);

class ScopedTimeZoneOverride {
 public:
  explicit ScopedTimeZoneOverride(std::shared_ptr<const TimeZone> zone)
      : previous_(SetTimeZone(std::move(zone))) {}
  ~ScopedTimeZoneOverride() { SetTimeZone(previous_); }
  ScopedTimeZoneOverride(const ScopedTimeZoneOverride&) = delete;
  ScopedTimeZoneOverride& operator=(const ScopedTimeZoneOverride&) = delete;

 private:
  std::shared_ptr<const TimeZone> previous_;
};

}  // namespace kelo::sys
