// DATE: days since 30 December 1899 00:00 as a double. The integer part
// counts the days (backwards for negative values) and the fraction is always
// the time of day forward from midnight, so -1.25 is 29 December 1899 06:00.
// Valid dates run from 1 January 100 to 31 December 9999.
//
// SYSTEMTIME/FILETIME conversions without a date (SystemTimeToFileTime,
// FileTimeToSystemTime) belong to the system services (sys/clock.h).
#pragma once

#include <string>

#include "platform/oleaut/export.h"
#include "platform/oleaut/locale.h"
#include "platform/oleaut/oleaut_types.h"

// Flags of VarBstrFromDate and VarDateFromStr.
constexpr ULONG VAR_TIMEVALUEONLY = 0x00000001;
constexpr ULONG VAR_DATEVALUEONLY = 0x00000002;

// TRUE on success; fields out of range (month 13, 30 February, hour 24, a
// year outside 100..9999) fail. Milliseconds are not kept.
KELO_OLEAUT_API INT SystemTimeToVariantTime(SYSTEMTIME* lpSystemTime, DOUBLE* pvtime);
// Rounds to the nearest second and fills in the day of the week.
KELO_OLEAUT_API INT VariantTimeToSystemTime(DOUBLE vtime, SYSTEMTIME* lpSystemTime);

// Reads a date, a time or both in the order of `lcid` (see ParseDateText).
KELO_OLEAUT_API HRESULT VarDateFromStr(LPCOLESTR strIn, LCID lcid, ULONG dwFlags, DATE* pdateOut);
// The locale's short date and time: the date alone at midnight, the time
// alone on 30 December 1899.
KELO_OLEAUT_API HRESULT VarBstrFromDate(DATE dateIn, LCID lcid, ULONG dwFlags, BSTR* pbstrOut);

namespace kelo::oleaut {

constexpr DATE kMinDate = -657434.0;           // 1 January 100
constexpr DATE kMaxDate = 2958465.0 + 86399.0 / 86400.0;  // 31 December 9999 23:59:59

struct DateParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0;
  int day_of_week = 6;  // 0 = Sunday
};

// False for fields that do not form a date in the valid range.
KELO_OLEAUT_API bool DateFromParts(const DateParts& parts, DATE* out);
// Rounded to the second; false outside the valid range or for NaN.
KELO_OLEAUT_API bool SplitDate(DATE value, DateParts* out);

// Dates as users write them in `locale`: day, month and year in the
// locale's order separated by ".", "/", "-" or blanks (a four-digit year
// first is always year-month-day), English month names, two-digit years
// 00-29 as 20xx and 30-99 as 19xx, a time (hours, minutes, seconds, AM/PM)
// before or after the date. A time alone is on 30 December 1899; a day and
// month without a year are in the current year.
KELO_OLEAUT_API HRESULT ParseDateText(std::u16string_view text, const LocaleInfo& locale,
                                      DATE* out);
KELO_OLEAUT_API std::u16string FormatDateText(DATE value, const LocaleInfo& locale, ULONG flags);

// The current year for dates written without one: the local year unless a
// test sets another source (null restores the clock).
using CurrentYearSource = int (*)();
KELO_OLEAUT_API void SetCurrentYearSource(CurrentYearSource source);

}  // namespace kelo::oleaut
