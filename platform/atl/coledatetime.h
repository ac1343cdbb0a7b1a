// COleDateTime: a point in time as an automation DATE (days since
// 30 December 1899 00:00; the fraction, taken without its sign, is the time
// of day) with a status valid, invalid or null. Valid dates lie in the years
// 100 to 9999; fields are read after rounding to the nearest second.
#pragma once

#include <ctime>

#include "platform/atl/coledatetimespan.h"
#include "platform/atl/cstring.h"
#include "platform/atl/export.h"
#include "platform/base/wintypes.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/oleaut_types.h"

class KELO_ATL_API COleDateTime {
 public:
  enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

  // The local wall clock now, to the second.
  static COleDateTime GetCurrentTime();

  COleDateTime() = default;  // 30 December 1899 00:00, valid
  COleDateTime(DATE value) : m_dt(value) {}
  // VT_DATE is taken as it is; other types are converted (invalid, value 0,
  // when they cannot be).
  COleDateTime(const VARIANT& value);
  // Seconds since 1970 UTC, as local time of the current time zone.
  COleDateTime(std::time_t utc_seconds);
  // The fields as they stand (no zone change); milliseconds are dropped.
  COleDateTime(const SYSTEMTIME& time);
  // A UTC file time, as local time of the current time zone.
  COleDateTime(const FILETIME& utc);
  COleDateTime(int year, int month, int day, int hour, int minute, int second);

  COleDateTime& operator=(DATE value);
  COleDateTime& operator=(const VARIANT& value) { return *this = COleDateTime(value); }
  COleDateTime& operator=(std::time_t utc_seconds) { return *this = COleDateTime(utc_seconds); }
  COleDateTime& operator=(const SYSTEMTIME& time) { return *this = COleDateTime(time); }
  COleDateTime& operator=(const FILETIME& utc) { return *this = COleDateTime(utc); }

  DateTimeStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeStatus status) { m_status = status; }
  operator DATE() const { return m_dt; }

  // -1 when the date is not valid.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday ... 7 = Saturday
  int GetDayOfYear() const;  // 1 = 1 January
  bool GetAsSystemTime(SYSTEMTIME& out) const;

  // 0 on success; 1 (and status invalid) when the fields form no date of
  // the years 100 to 9999 or no time of day.
  int SetDateTime(int year, int month, int day, int hour, int minute, int second);
  int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }
  int SetTime(int hour, int minute, int second) { return SetDateTime(1899, 12, 30, hour, minute, second); }

  // Arithmetic runs on the time line, so that it also holds before 1899,
  // where the stored fraction counts forward within a negative day. A null
  // operand gives null, else an invalid one gives invalid.
  COleDateTime operator+(const COleDateTimeSpan& span) const;
  COleDateTime operator-(const COleDateTimeSpan& span) const;
  COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
  COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }
  COleDateTimeSpan operator-(const COleDateTime& other) const;

  // Equal: the same status and, when valid, the same value. The order
  // compares the points on the time line.
  bool operator==(const COleDateTime& other) const;
  bool operator!=(const COleDateTime& other) const { return !(*this == other); }
  bool operator<(const COleDateTime& other) const;
  bool operator>(const COleDateTime& other) const { return other < *this; }
  bool operator<=(const COleDateTime& other) const { return !(other < *this); }
  bool operator>=(const COleDateTime& other) const { return !(*this < other); }

  // The locale's text of the date (the automation conversion to text with
  // the locale id and the flags VAR_DATEVALUEONLY / VAR_TIMEVALUEONLY).
  // Null gives the empty text, invalid "Invalid DateTime".
  CString Format(DWORD flags = 0, LCID locale = LOCALE_USER_DEFAULT) const;
  // strftime-style codes with the names and forms of the "C" locale:
  // %a %A %b %B %c %d %H %I %j %m %M %p %S %U %w %W %x %X %y %Y %%, with
  // "#" (as in %#d) dropping leading zeros and giving the long forms of
  // %c and %x.
  CString Format(LPCSTR pattern) const;
  // Reads a date and/or time as the automation conversion from text does
  // under the locale; false and status invalid when it cannot.
  bool ParseDateTime(LPCSTR text, DWORD flags = 0, LCID locale = LOCALE_USER_DEFAULT);

  DATE m_dt = 0.0;
  DateTimeStatus m_status = valid;
};
