/*
 * Moves a date either by a fixed length of time or by calendar months. The fixed steps add a span
 * to the value, while months and years share AddCalendar, which takes the date apart and builds a
 * new one. AddCalendar, ToLocalTime and SetDate assign their result only once it has been built,
 * so a failure on the way leaves the old value in place; SetTime writes straight into the object.
 */
#include "platform/corelib/date_time/ole_date_time_ext.h"

#include "platform/corelib/date_time/ole_date_time_span_ext.h"
#include "platform/sys/time_zone.h"

namespace kelo::corelib {

COleDateTimeExt::COleDateTimeExt() {
  m_dt = 0.0;
  SetStatus(null);
}

COleDateTimeExt::COleDateTimeExt(const VARIANT& value) {
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) {
    m_dt = 0.0;
    SetStatus(null);
  } else {
    COleDateTime::operator=(COleDateTime(value));
  }
}

bool COleDateTimeExt::IsValid() const { return GetStatus() == valid && m_dt > 0.0; }

bool COleDateTimeExt::AddSeconds(ULONG count) {
  *this += COleDateTimeSpanExt::FromSeconds(count);
  return IsValid();
}

bool COleDateTimeExt::AddMinutes(ULONG count) {
  *this += COleDateTimeSpanExt::FromMinutes(count);
  return IsValid();
}

bool COleDateTimeExt::AddHours(ULONG count) {
  *this += COleDateTimeSpanExt::FromHours(count);
  return IsValid();
}

bool COleDateTimeExt::AddDays(LONG count) {
  *this += COleDateTimeSpan(static_cast<double>(count));
  return IsValid();
}

bool COleDateTimeExt::AddWeeks(LONG count) {
  *this += COleDateTimeSpan(7.0 * count);
  return IsValid();
}

bool COleDateTimeExt::AddMonths(ULONG count) { return AddCalendar(static_cast<LONGLONG>(count)); }

bool COleDateTimeExt::AddYears(LONG count) { return AddCalendar(12LL * count); }

// 31 January 2023 plus 13 months: total is 2023 * 12 + 0 + 13 = 24289, which gives year 2024 and
// month 2. SetDate then refuses days 31 and 30 and accepts 29, which is how a day past the end of
// the month is clamped.
bool COleDateTimeExt::AddCalendar(LONGLONG months) {
  if (GetStatus() != valid) return false;
  int year = GetYear(), month = GetMonth(), day = GetDay();
  if (year < 0) return false;
  // Whole years and months are kept apart until the end, so a count near
  // 2^32 cannot wrap a field around into a plausible date.
  LONGLONG total = static_cast<LONGLONG>(year) * 12 + (month - 1) + months;
  LONGLONG targetYear = total / 12;
  int targetMonth = static_cast<int>(total % 12) + 1;
  // A negative total can leave a negative remainder and so no usable month; it is refused before
  // targetMonth is used.
  if (total < 0 || targetYear < 100 || targetYear > 9999) return false;
  COleDateTime result;
  while (day > 0 && result.SetDate(static_cast<int>(targetYear), targetMonth, day) != 0) --day;
  if (day == 0) return false;
  COleDateTime::operator=(result);
  return IsValid();
}

bool COleDateTimeExt::ToLocalTime() {
  if (!IsValid()) return false;
  SYSTEMTIME utc{}, local{};
  if (!GetAsSystemTime(utc)) return false;
  if (!SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) return false;
  COleDateTime converted(local);
  if (converted.GetStatus() != valid) return false;
  COleDateTime::operator=(converted);
  return IsValid();
}

bool COleDateTimeExt::SetTime(int hour, int minute, int second) {
  if (GetStatus() != valid) return false;
  SetDateTime(GetYear(), GetMonth(), GetDay(), hour, minute, second);
  return IsValid();
}

bool COleDateTimeExt::SetDate(const VARIANT& value) {
  COleDateTimeExt date(value);
  if (!date.IsValid()) return false;
  int hour = 0, minute = 0, second = 0;
  // Without a valid date of its own the object contributes midnight, so a null date can be filled
  // this way.
  if (GetStatus() == valid) {
    hour = GetHour();
    minute = GetMinute();
    second = GetSecond();
  }
  COleDateTime result;
  if (result.SetDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), hour, minute, second) != 0) {
    return false;
  }
  COleDateTime::operator=(result);
  return IsValid();
}

}  // namespace kelo::corelib
