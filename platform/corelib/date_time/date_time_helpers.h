// CDateTimeHelpers: conversions between the automation date, SYSTEMTIME,
// FILETIME and Unix time, and the parsers for the date forms that devices
// write. Every operation is static and none raises; parsers report through
// the status of the date they return (invalid for impossible or malformed
// fields, null for an ISO text that does not parse).
#pragma once

#include <cstdint>

#include "platform/atl/coledatetime.h"
#include "platform/atl/coledatetimespan.h"
#include "platform/base/wintypes.h"

namespace kelo::corelib {

class CDateTimeHelpers {
 public:
  virtual ~CDateTimeHelpers() = default;

  // FILETIME values as 64-bit counts, fields taken as they stand (no zone
  // change); 0 when the fields form no time of the years 1601 to 30827.
  static ULONGLONG SystemTimeToFileTime64(const SYSTEMTIME& time);
  static ULONGLONG DateToFileTime64(const COleDateTime& date);
  // All fields zero when the date cannot be expressed.
  static SYSTEMTIME DateToSystemTime(const COleDateTime& date);
  // Adds months to the year and month, clamps the day to the target month
  // and keeps the time of day. Unchanged when the target is not a date.
  static void AddMonths(SYSTEMTIME& time, USHORT count);
  // Seconds since 1970-01-01 UTC (64 bits, so instants after 2038 work).
  static void UnixTimeToFileTime(std::int64_t seconds, FILETIME& out);
  // Zeroes the output first; no zone change.
  static bool SystemTimeFromFileTime(const FILETIME& time, SYSTEMTIME& out);
  // The standard bias of the current zone in days (UTC = local + bias),
  // daylight saving not included.
  static COleDateTimeSpan GetTimeZoneBias();

  // Digits of year, month, day, hour, minute, second at fixed places once
  // "-", ":", "T" and " " are removed; fields the text is too short for keep
  // today's local date or midnight. A field that is not all digits gives an
  // invalid date.
  static COleDateTime ParseCompactDateTime(LPCSTR text);
  // Today's local date with HH, MM and SS read from the text (":" removed).
  static COleDateTime ParseTimeOfDay(LPCSTR text);
  // An ISO 8601 text with zone, as UTC; withoutColon selects zones written
  // +HHMM instead of +HH:MM. Milliseconds are dropped. The null date for a
  // text that does not parse, for 1970-01-01 00:00:00 UTC exactly, and for
  // an instant the date type cannot hold.
  static COleDateTime ParseIsoDateTime(LPCSTR text, bool withoutColon);
  // Fields by position, after a pattern of letter runs: yyyy, yy (plus the
  // century base), MM, dd, HH, hh, mm, ss, tt ("AM"/"PM"; 12 AM is 0 and
  // 12 PM is 12 hours). Fields beyond the end of the text keep 1970-01-01
  // 00:00:00; a field that is not a number gives an invalid date.
  static COleDateTime ParseWithFormat(LPCSTR pattern, LPCSTR text, int centuryBase);
  // `length` characters of text from `start` as a decimal integer (leading
  // blanks and a sign allowed; reading stops at the first non-digit); -1
  // when no digit was read.
  static int ParseIntAt(int start, int length, LPCSTR text);
};

}  // namespace kelo::corelib
