// COleDateTimeExt: a local date-time with calendar arithmetic, conversion of
// a UTC value to local time, and replacement of the date or the time part.
// A date counts as set only when its status is valid and its value lies
// after 30 December 1899 00:00.
#pragma once

#include <ctime>

#include "platform/atl/coledatetime.h"
#include "platform/base/wintypes.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::corelib {

class COleDateTimeExt : public COleDateTime {
 public:
  COleDateTimeExt();  // value 0, status null
  COleDateTimeExt(const COleDateTime& date) : COleDateTime(date) {}
  COleDateTimeExt(const COleDateTimeExt&) = default;
  // VT_EMPTY and VT_NULL give the null date; other values are converted
  // (status invalid when they cannot be).
  explicit COleDateTimeExt(const VARIANT& value);
  // Seconds since 1970 UTC, as local time.
  explicit COleDateTimeExt(std::time_t utcSeconds) : COleDateTime(utcSeconds) {}
  COleDateTimeExt& operator=(const COleDateTimeExt&) = default;
  COleDateTimeExt& operator=(const COleDateTime& date) {
    COleDateTime::operator=(date);
    return *this;
  }
  virtual ~COleDateTimeExt() = default;

  bool IsValid() const;

  // Each answers IsValid() after the change. Seconds, minutes, hours, days
  // and weeks move the wall-clock value and keep the time of day; months and
  // years give midnight of the target day, clamped to the end of a shorter
  // month (31 January + 1 month = 28/29 February). An addition that cannot
  // start, or whose target lies outside the years 100 to 9999, answers
  // false and changes nothing.
  bool AddSeconds(ULONG count);
  bool AddMinutes(ULONG count);
  bool AddHours(ULONG count);
  bool AddDays(LONG count);
  bool AddWeeks(LONG count);
  bool AddMonths(ULONG count);
  bool AddYears(LONG count);

  // Takes the value as UTC and converts it to the local time of the current
  // time zone under that zone's rules for the date. False, and no change,
  // when the date is not set or cannot be converted.
  bool ToLocalTime();
  // Keeps the date and sets the time of day (status invalid for an
  // impossible time).
  bool SetTime(int hour, int minute, int second);
  // Takes year, month and day from the date the VARIANT holds and keeps the
  // own time of day; false and no change when the VARIANT holds no set date.
  bool SetDate(const VARIANT& value);

 private:
  bool AddCalendar(LONGLONG months);
};

}  // namespace kelo::corelib
