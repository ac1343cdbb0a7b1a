/*
 * Keeps a date twice, as year, month and day and as a running day number, beside a 12-hour time of
 * day. Day arithmetic moves the number and derives the fields from it; month and year arithmetic
 * changes the fields, clamps the day and renews the number. Comparisons, weekday and age read only
 * the number once the fields prove valid, so the two forms must stay in step. The text functions
 * also store their result in text_, and the time texts read the clock anew.
 */
#include "platform/crypto/security/simple_date.h"

#include <cstdio>
#include <cstring>

#include "platform/sys/clock.h"

namespace kelo::crypto::security {
namespace {

// Entry m is the number of days before month m + 1 in a common year, so neighbours differ by a
// month's length: March is 90 - 59 = 31.
constexpr int kDaysBefore[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr const char* kShortDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kLongDays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kShortMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kLongMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};

int TwoDigitYear(int year) { return year < 100 ? year : year % 100; }

// Cuts the text at length and fills any rest with zeros. A terminating zero is there only when
// length exceeds the text: "03:04:05   PM" has 13 characters and needs a buffer of 14.
void CopyText(const std::string& text, char* buffer, std::size_t length) {
  if (!buffer) return;
  const std::size_t copied = text.size() < length ? text.size() : length;
  std::memcpy(buffer, text.data(), copied);
  if (copied < length) std::memset(buffer + copied, 0, length - copied);
}

}  // namespace

CSimpleDate::CSimpleDate(int year, int month, int day, int hour, int minute, int second, int format)
    : year_(year), month_(month), day_(day), format_(format), hour_(hour), minute_(minute), second_(second) {
  UpdateDayNumber();
}

CSimpleDate::CSimpleDate(int format) : format_(format) {
  SetToday();
  UpdateDayNumber();
  SetTimeNow();
}

// The number is set before the fields are derived from it; the time of day is the present one, as
// a day number carries none.
CSimpleDate CSimpleDate::FromDayNumber(LONG day_number, int format) {
  CSimpleDate date;
  date.format_ = format;
  date.day_number_ = day_number;
  date.UpdateFromDayNumber();
  date.SetTimeNow();
  return date;
}

bool CSimpleDate::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int CSimpleDate::DaysInMonth(int month, int year) {
  // The range check keeps the table index within bounds; the 0 also tells ClampDay to leave the
  // day alone.
  if (month < 1 || month > 12) return 0;
  return kDaysBefore[month] - kDaysBefore[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

bool CSimpleDate::IsValid() const {
  return month_ >= 1 && month_ <= 12 && day_ >= 1 && day_ <= 31 && year_ >= 0 && day_ <= DaysInMonth(month_, year_);
}

// The out arguments stay untouched for an invalid date, so callers should set them beforehand;
// null skips a part.
void CSimpleDate::GetDate(int* month, int* day, int* year) const {
  if (!IsValid()) return;
  if (month) *month = month_;
  if (day) *day = day_;
  if (year) *year = year_;
}

int CSimpleDate::GetDayOfWeek() const {
  if (!IsValid()) return 0;
  // Day number 0 falls on a Monday, so adding one makes Sunday 0, matching the name tables; the
  // extra half is cut off. For 1 January 2000, 2451545 + 1 = 2451546, which leaves 6, Saturday. An
  // invalid date also answers 0.
  return static_cast<int>(static_cast<double>(day_number_) + 1.5) % 7;
}

int CSimpleDate::GetAgeInYears() const {
  if (!IsValid()) return 0;
  const CSimpleDate today(kMonthDayYear4);
  if (day_number_ >= today.day_number_) return 0;
  // Divides by the mean Gregorian year instead of comparing birthdays: 366 days give 1 and 365
  // give 0. Today and future dates have already answered 0.
  return static_cast<int>(static_cast<double>(today.day_number_ - day_number_) / 365.2425);
}

// These comparisons look at whole days and ignore the time. An invalid left side makes each of
// them false, IsDifferent included; the other date's validity is not tested.
bool CSimpleDate::IsBefore(const CSimpleDate& other) const { return IsValid() && day_number_ < other.day_number_; }
bool CSimpleDate::IsAfter(const CSimpleDate& other) const { return IsValid() && day_number_ > other.day_number_; }
bool CSimpleDate::IsSameOrBefore(const CSimpleDate& other) const {
  return IsValid() && day_number_ <= other.day_number_;
}
bool CSimpleDate::IsSameOrAfter(const CSimpleDate& other) const {
  return IsValid() && day_number_ >= other.day_number_;
}
bool CSimpleDate::IsSame(const CSimpleDate& other) const { return IsValid() && day_number_ == other.day_number_; }
bool CSimpleDate::IsDifferent(const CSimpleDate& other) const {
  return IsValid() && day_number_ != other.day_number_;
}

CSimpleDate& CSimpleDate::AddDays(LONG days) {
  if (!IsValid()) return *this;
  // Moving the number rather than the day field lets month ends and leap years resolve themselves
  // when the fields are derived.
  day_number_ += days;
  UpdateFromDayNumber();
  return *this;
}

CSimpleDate& CSimpleDate::SubtractDays(LONG days) { return AddDays(-days); }

CSimpleDate& CSimpleDate::AddMonths(int months) {
  if (!IsValid()) return *this;
  month_ += months;
  // Carries upward only, so months should not be negative; SubtractMonths goes back. November plus
  // 3 is month 14, which becomes February of the next year.
  while (month_ > 12) {
    month_ -= 12;
    year_ += 1;
  }
  Recompute();
  return *this;
}

CSimpleDate& CSimpleDate::SubtractMonths(int months) {
  if (!IsValid()) return *this;
  // Taking whole years out first leaves at most 12 months, so a single borrow below is enough.
  // March 2024 less 14 months: year 2023, 2 months left, January 2023.
  if (months > 12) {
    year_ -= months / 12;
    months %= 12;
  }
  month_ -= months;
  if (month_ < 1) {
    year_ -= 1;
    month_ += 12;
  }
  Recompute();
  return *this;
}

CSimpleDate& CSimpleDate::AddYears(int years) {
  if (!IsValid()) return *this;
  year_ += years;
  // 29 February moved to a common year becomes the 28th here.
  Recompute();
  return *this;
}

CSimpleDate& CSimpleDate::SubtractYears(int years) { return AddYears(-years); }

CSimpleDate& CSimpleDate::Assign(const CSimpleDate& other) {
  // When this date already stands for the same day, nothing is copied, so it keeps its own format
  // and time.
  if (IsValid() && day_number_ == other.day_number_) return *this;
  year_ = other.year_;
  month_ = other.month_;
  day_ = other.day_;
  day_number_ = other.day_number_;
  format_ = other.format_;
  hour_ = other.hour_;
  minute_ = other.minute_;
  second_ = other.second_;
  afternoon_ = other.afternoon_;
  return *this;
}

std::string CSimpleDate::FormatDate() {
  if (!IsValid()) return {};
  char text[64];
  // 1 January 2000 reads "Sat Jan 01 2000". The validity check above keeps both table indexes in
  // range.
  std::snprintf(text, sizeof(text), "%s %s %02d %04d", kShortDays[GetDayOfWeek()], kShortMonths[month_ - 1], day_,
                year_);
  return text_ = text;
}

std::string CSimpleDate::FormatLongDate() {
  if (!IsValid()) return {};
  char text[64];
  std::snprintf(text, sizeof(text), "%s %s %02d %04d", kLongDays[GetDayOfWeek()], kLongMonths[month_ - 1], day_,
                year_);
  return text_ = text;
}

std::string CSimpleDate::FormatNumericDate() {
  if (!IsValid()) return {};
  char text[64];
  const int short_year = TwoDigitYear(year_);
  // For 5 March 2024 the month-first form with a short year gives "03/05/24" and the day-first one
  // "05/03/24". An unknown format answers an empty string and leaves text_ as it was.
  switch (format_) {
    case kMonthDayYear2: std::snprintf(text, sizeof(text), "%02d/%02d/%02d", month_, day_, short_year); break;
    case kDayMonthYear2: std::snprintf(text, sizeof(text), "%02d/%02d/%02d", day_, month_, short_year); break;
    case kYear2MonthDay: std::snprintf(text, sizeof(text), "%02d/%02d/%02d", short_year, month_, day_); break;
    case kMonthDayYear4: std::snprintf(text, sizeof(text), "%02d/%02d/%04d", month_, day_, year_); break;
    case kDayMonthYear4: std::snprintf(text, sizeof(text), "%02d/%02d/%04d", day_, month_, year_); break;
    case kYear4MonthDay: std::snprintf(text, sizeof(text), "%04d/%02d/%02d", year_, month_, day_); break;
    default: return {};
  }
  return text_ = text;
}

std::string CSimpleDate::FormatTime(int marker) { return TimeText(marker, true); }

std::string CSimpleDate::FormatShortTime(int marker) { return TimeText(marker, false); }

std::string CSimpleDate::TimeText(int marker, bool with_seconds) {
  if (!IsValid()) return {};
  // The text shows the present time, not the one the date was made with, and the stored time
  // fields are overwritten.
  SetTimeNow();
  // The fields keep 12:00 to 12:59 as hour 12 of the morning; the text
  // marks it as the afternoon it is.
  const bool afternoon = afternoon_ != 0 || hour_ == 12;
  const char* marker_text = marker == kMarkerAmPm ? (afternoon ? "PM" : "AM") : "";
  // Midnight is held as hour 0 and shown as 12: 00:05 gives "12:05 AM" in the short form, and
  // 15:04 gives "03:04 PM". Other markers drop only the AM or PM; the clock stays 12-hour.
  const int hour = hour_ == 0 ? 12 : hour_;
  char text[64];
  if (with_seconds) std::snprintf(text, sizeof(text), "%02d:%02d:%02d   %s", hour, minute_, second_, marker_text);
  else std::snprintf(text, sizeof(text), "%02d:%02d %s", hour, minute_, marker_text);
  return text_ = text;
}

void CSimpleDate::CopyTimeText(char* buffer, std::size_t length, int marker) {
  CopyText(FormatTime(marker), buffer, length);
}

void CSimpleDate::CopyShortTimeText(char* buffer, std::size_t length, int marker) {
  CopyText(FormatShortTime(marker), buffer, length);
}

void CSimpleDate::SetToday() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  year_ = local.wYear;
  month_ = local.wMonth;
  day_ = local.wDay;
}

void CSimpleDate::SetTimeNow() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  minute_ = local.wMinute;
  second_ = local.wSecond;
  // 15 becomes hour 3 with afternoon_ set, while 0 and 12 stay as they are with it clear; TimeText
  // relies on this to tell midnight from noon.
  if (local.wHour > 12) {
    hour_ = local.wHour - 12;
    afternoon_ = 1;
  } else {
    hour_ = local.wHour;
    afternoon_ = 0;
  }
}

// 31 January plus one month arrives as 31 February and is cut to 28, or 29 in a leap year. An
// unknown month has length 0 and leaves the day unchanged.
void CSimpleDate::ClampDay() {
  const int length = DaysInMonth(month_, year_);
  while (length > 0 && day_ > length) --day_;
}

void CSimpleDate::Recompute() {
  // The clamp must come first, or the number would be taken from a day the month lacks and run on
  // into the next month.
  ClampDay();
  UpdateDayNumber();
}

// Gives the Julian day number. January and February count as months 13 and 14 of the year before,
// which puts the leap day at the year's end. The 153-day term then yields the days since 1 March:
// 0 for March, 31 for April, 61 for May. For 1 January 2000: 1 + 306 + 729635 + 499 - 19 + 4 +
// 1721119 = 2451545.
LONG CSimpleDate::DayNumberOf(int month, int day, int year) {
  if (month < 3) {
    month += 12;
    year -= 1;
  }
  return day + (153 * month - 457) / 5 + 365 * year + year / 4 - year / 100 + year / 400 + 1721119;
}

// The inverse of DayNumberOf, resting on truncating integer division, so the order of multiplying
// and dividing matters. n counts centuries, at 146097 days to four of them, i the years within one
// and k the months from March. For 2451545, n is 68, i is 99 and k is 11, with day 1.
void CSimpleDate::DateOfDayNumber(LONG day_number, int* month, int* day, int* year) {
  long l = static_cast<long>(day_number) + 68569;
  const long n = (4 * l) / 146097;
  l = l - (146097 * n + 3) / 4;
  const long i = (4000 * (l + 1)) / 1461001;
  l = l - (1461 * i) / 4 + 31;
  const long k = (80 * l) / 2447;
  *day = static_cast<int>(l - (2447 * k) / 80);
  // Becomes 1 for January and February, which turns the March-based count back to calendar form: k
  // = 11 gives month 11 + 2 - 12 = 1 and year 100 * 19 + 99 + 1 = 2000.
  l = k / 11;
  *month = static_cast<int>(k + 2 - 12 * l);
  *year = static_cast<int>(100 * (n - 49) + i + l);
}

}  // namespace kelo::crypto::security
