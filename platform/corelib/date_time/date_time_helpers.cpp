/*
 * Converts dates between their representations and parses device texts into COleDateTime. The
 * parsers cut a text into integer fields, mark an unreadable field with -1 and pass the fields on
 * to MakeDate, where an impossible value shows up as the status of the date. ISO texts take
 * another path: the separate parser yields Unix milliseconds, which go through FILETIME and
 * SYSTEMTIME to a date. Nothing is kept between calls, but the compact and time-of-day parsers
 * read the local clock for fields the text lacks.
 */
#include "platform/corelib/date_time/date_time_helpers.h"

#include <string>
#include <string_view>

#include "platform/corelib/date_time/iso_date_time_parser.h"
#include "platform/sys/clock.h"
#include "platform/sys/time_zone.h"

namespace kelo::corelib {

namespace {

ULONGLONG ToUll(const FILETIME& time) {
  // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  // High 1 and low 0 give 4294967296.
  return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A field read strictly: all of it digits. -1 otherwise.
int ReadDigits(std::string_view field) {
  // Nine digits is the longest field that surely fits an int (999999999), so the loop needs no
  // overflow check.
  if (field.empty() || field.size() > 9) return -1;
  int value = 0;
  for (char c : field) {
    if (!IsDigit(c)) return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// A field of a pattern: blanks may pad it on the left (" 5" for a day), the
// rest must be digits.
int ReadPaddedDigits(std::string_view field) {
  // A field of blanks only gives -1, not 0. Blanks on the right are not skipped: " 5" reads as 5,
  // "5 " as -1.
  std::size_t blanks = field.find_first_not_of(' ');
  if (blanks == std::string_view::npos) return -1;
  return ReadDigits(field.substr(blanks));
}

COleDateTime MakeDate(int year, int month, int day, int hour, int minute, int second) {
  COleDateTime date;
  date.SetDateTime(year, month, day, hour, minute, second);
  return date;
}

COleDateTime NullDate() {
  // A date built from 0.0 is a valid day, 30 December 1899, so the null status has to be set
  // explicitly.
  COleDateTime date(0.0);
  date.SetStatus(COleDateTime::null);
  return date;
}

std::string WithoutChars(LPCSTR text, std::string_view remove) {
  std::string out;
  // A null text gives an empty string, which lets the callers go on without a check of their own.
  for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
    if (remove.find(*p) == std::string_view::npos) out += *p;
  }
  return out;
}

}  // namespace

ULONGLONG CDateTimeHelpers::SystemTimeToFileTime64(const SYSTEMTIME& time) {
  FILETIME out{};
  return ::SystemTimeToFileTime(&time, &out) ? ToUll(out) : 0;
}

ULONGLONG CDateTimeHelpers::DateToFileTime64(const COleDateTime& date) {
  SYSTEMTIME fields = DateToSystemTime(date);
  // Year 0 is how DateToSystemTime reports a date it could not convert.
  return fields.wYear == 0 ? 0 : SystemTimeToFileTime64(fields);
}

SYSTEMTIME CDateTimeHelpers::DateToSystemTime(const COleDateTime& date) {
  SYSTEMTIME out{};
  if (date.GetStatus() != COleDateTime::valid || !date.GetAsSystemTime(out)) out = SYSTEMTIME{};
  return out;
}

void CDateTimeHelpers::AddMonths(SYSTEMTIME& time, USHORT count) {
  SYSTEMTIME target = time;
  // Counts months from year 0 with January as 0, so the division carries into the year. November
  // 2023 plus 3 is 2023 * 12 + 10 + 3 = 24289, which gives year 2024 and remainder 1, February.
  int total = target.wYear * 12 + (target.wMonth - 1) + count;
  int year = total / 12;
  if (target.wMonth < 1 || target.wMonth > 12 || year > 30827) return;
  target.wYear = static_cast<WORD>(year);
  target.wMonth = static_cast<WORD>(total % 12 + 1);
  // The loop below lowers the day until the conversion succeeds: 31 January 2023 plus one month
  // tries 31, 30 and 29, then stops at 28. If another field is at fault, the day runs down to 0
  // and the caller's time stays as it was.
  FILETIME probe{};
  while (target.wDay > 0 && !::SystemTimeToFileTime(&target, &probe)) --target.wDay;
  if (target.wDay == 0) return;
  // The conversion to FILETIME ignores the weekday, so it is worked out again from the converted
  // time.
  SYSTEMTIME withWeekday{};
  if (::FileTimeToSystemTime(&probe, &withWeekday)) target.wDayOfWeek = withWeekday.wDayOfWeek;
  time = target;
}

void CDateTimeHelpers::UnixTimeToFileTime(std::int64_t seconds, FILETIME& out) {
  auto value = static_cast<ULONGLONG>(kelo::sys::UnixSecondsToFileTime(seconds));
  out.dwLowDateTime = static_cast<DWORD>(value);
  out.dwHighDateTime = static_cast<DWORD>(value >> 32);
}

bool CDateTimeHelpers::SystemTimeFromFileTime(const FILETIME& time, SYSTEMTIME& out) {
  out = SYSTEMTIME{};
  return ::FileTimeToSystemTime(&time, &out) != FALSE;
}

COleDateTimeSpan CDateTimeHelpers::GetTimeZoneBias() {
  TIME_ZONE_INFORMATION zone{};
  GetTimeZoneInformation(&zone);
  // Bias is in minutes, and 1440 minutes make a day. A zone one hour east of UTC has -60, about
  // -0.0417 days.
  return COleDateTimeSpan(zone.Bias / 1440.0);
}

COleDateTime CDateTimeHelpers::ParseCompactDateTime(LPCSTR text) {
  std::string digits = WithoutChars(text, "-:T ");
  SYSTEMTIME today{};
  GetLocalTime(&today);
  int fields[6] = {today.wYear, today.wMonth, today.wDay, 0, 0, 0};
  static constexpr int kStart[6] = {0, 4, 6, 8, 10, 12};
  static constexpr int kLength[6] = {4, 2, 2, 2, 2, 2};
  for (int i = 0; i < 6; ++i) {
    // Stops at the first field the text does not fully cover. "2024-03-05T14:30" becomes 12
    // digits, enough for the minute, and the second stays 0. Fields need their leading zeros:
    // "2024-3-5" becomes "202435" and reads as month 35.
    if (digits.size() < static_cast<std::size_t>(kStart[i] + kLength[i])) break;
    fields[i] = ReadDigits(std::string_view(digits).substr(kStart[i], kLength[i]));
  }
  return MakeDate(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
}

COleDateTime CDateTimeHelpers::ParseTimeOfDay(LPCSTR text) {
  std::string digits = WithoutChars(text, ":");
  SYSTEMTIME today{};
  GetLocalTime(&today);
  int fields[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    // Digits are taken in pairs from the left, so "9:05" becomes "905" and reads as hour 90, an
    // invalid date.
    if (digits.size() < static_cast<std::size_t>(2 * i + 2)) break;
    fields[i] = ReadDigits(std::string_view(digits).substr(2 * i, 2));
  }
  return MakeDate(today.wYear, today.wMonth, today.wDay, fields[0], fields[1], fields[2]);
}

COleDateTime CDateTimeHelpers::ParseIsoDateTime(LPCSTR text, bool withoutColon) {
  // Starts as an error because the ISO parser returns without setting it when the text is null.
  BYTE error = 1;
  std::int64_t ms = ParseIsoToUnixMilliseconds(text, &error, withoutColon ? kIsoZoneWithoutColon : 0);
  if (error != 0 || ms == 0) return NullDate();
  // Milliseconds are dropped toward the earlier second, before 1970 too.
  std::int64_t seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
  // Checked while the value is still signed, because UnixTimeToFileTime casts to an unsigned
  // count, where a negative one would turn into a huge one.
  if (seconds < -kelo::sys::kUnixEpochAsFileTime / 10000000) return NullDate();  // before 1601
  FILETIME file_time{};
  UnixTimeToFileTime(seconds, file_time);
  SYSTEMTIME fields{};
  if (!SystemTimeFromFileTime(file_time, fields)) return NullDate();
  COleDateTime date = MakeDate(fields.wYear, fields.wMonth, fields.wDay, fields.wHour, fields.wMinute,
                               fields.wSecond);
  return date.GetStatus() == COleDateTime::valid ? date : NullDate();
}

COleDateTime CDateTimeHelpers::ParseWithFormat(LPCSTR pattern, LPCSTR text, int centuryBase) {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int yearOffset = 0;
  enum class Marker { kUnset, kAm, kPm } marker = Marker::kUnset;
  std::string_view format = pattern ? pattern : "";
  std::string_view value = text ? text : "";
  std::size_t start = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // Moves on until the last character of a run of equal letters. "dd.MM.yyyy" splits into dd at
    // 0, MM at 3 and yyyy at 6; separators form runs too, but match no branch.
    if (i + 1 < format.size() && format[i + 1] == format[i]) continue;
    std::string_view run = format.substr(start, i + 1 - start);
    std::size_t runStart = start;
    start = i + 1;
    // A run the text covers only in part is skipped whole. With "dd.MM.yyyy", the text "05.03.24"
    // has 8 of the 10 characters needed, so the year stays 1970.
    if (value.size() < runStart + run.size()) continue;
    std::string_view field = value.substr(runStart, run.size());
    if (run == "yyyy") {
      year = ReadPaddedDigits(field);
    } else if (run == "yy") {
      year = ReadPaddedDigits(field);
      yearOffset = centuryBase;
    } else if (run == "MM") {
      month = ReadPaddedDigits(field);
    } else if (run == "dd") {
      day = ReadPaddedDigits(field);
    } else if (run == "HH" || run == "hh") {
      hour = ReadPaddedDigits(field);
    } else if (run == "mm") {
      minute = ReadPaddedDigits(field);
    } else if (run == "ss") {
      second = ReadPaddedDigits(field);
    } else if (run == "tt") {
      if (field == "AM") marker = Marker::kAm;
      if (field == "PM") marker = Marker::kPm;
    }
  }
  // The 12-hour clock: 12 AM is midnight, 12 PM is noon.
  if (marker == Marker::kPm && hour >= 0 && hour < 12) hour += 12;
  // Done after the loop, because tt may stand before the hour in the pattern.
  if (marker == Marker::kAm && hour == 12) hour = 0;
  // An unreadable year must stay -1; with a base of 2000 it would otherwise become 1999 and pass
  // as valid.
  if (year >= 0) year += yearOffset;
  return MakeDate(year, month, day, hour, minute, second);
}

int CDateTimeHelpers::ParseIntAt(int start, int length, LPCSTR text) {
  if (text == nullptr || start < 0 || length <= 0) return -1;
  std::string_view all(text);
  // substr throws when the start lies past the end, so this test has to come first. A length that
  // reaches too far is simply cut off.
  if (static_cast<std::size_t>(start) >= all.size()) return -1;
  std::string_view field = all.substr(start, length);
  std::size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  long long value = 0;
  std::size_t first = i;
  for (; i < field.size() && IsDigit(field[i]) && value < 1000000000LL; ++i) value = value * 10 + (field[i] - '0');
  // No digit followed the blanks and sign. The result -1 is also what the text "-1" gives, so
  // callers cannot tell the two apart.
  if (i == first) return -1;
  return static_cast<int>(negative ? -value : value);
}

}  // namespace kelo::corelib
