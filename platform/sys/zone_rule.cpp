/*
 * Turns a POSIX-style time zone text into a rule and answers which UTC offset holds at a given
 * moment. Parse drives a Reader through names, offsets and change dates. IsDaylightAt then places
 * those dates in the year being asked about through DayOf, and OffsetAt picks the offset from its
 * answer. LocalToUtc goes the other way, trying the offsets on both sides of a possible change.
 * Times are seconds since 1970 in UTC, and offsets are seconds east of UTC.
 */
#include <algorithm>
#include <cctype>

#include "platform/sys/clock.h"
#include "platform/sys/time_zone.h"

namespace kelo::sys {
namespace {

// C++ division truncates toward zero, which would put moments before 1970 on the wrong day: -1 /
// 86400 is 0, while the floor is -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool IsLeap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Keeps a reference to the text, so the string must outlive the reader. Past the end Peek answers
// '\0', which stops the letter and digit loops without a separate check.
class Reader {
 public:
  explicit Reader(const std::string& text) : s_(text) {}
  bool AtEnd() const { return pos_ >= s_.size(); }
  char Peek() const { return AtEnd() ? '\0' : s_[pos_]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }

  // The quoted form may hold digits and signs, as in "<+03>-3"; the bare form ends at the first
  // non-letter and needs at least three letters.
  bool Name(std::string* name) {
    if (Take('<')) {
      std::size_t end = s_.find('>', pos_);
      if (end == std::string::npos) return false;
      *name = s_.substr(pos_, end - pos_);
      pos_ = end + 1;
      return !name->empty();
    }
    std::size_t start = pos_;
    while (std::isalpha(static_cast<unsigned char>(Peek()))) ++pos_;
    *name = s_.substr(start, pos_ - start);
    return name->size() >= 3;
  }

  // Stops after max_digits and leaves further digits unread, so the value cannot overflow and the
  // caller's next Take fails on the surplus.
  bool Number(int* value, int max_digits) {
    int digits = 0;
    *value = 0;
    while (std::isdigit(static_cast<unsigned char>(Peek())) && digits < max_digits) {
      *value = *value * 10 + (s_[pos_++] - '0');
      ++digits;
    }
    return digits > 0;
  }

  // [+-]hh[:mm[:ss]] in seconds.
  bool Duration(std::int32_t* seconds) {
    // The sign covers the whole duration: "-1:30" gives -(90 * 60) = -5400.
    int sign = 1;
    if (Take('-'))
      sign = -1;
    else
      Take('+');
    int h, m = 0, sec = 0;
    if (!Number(&h, 3) || h > 167) return false;
    if (Take(':') && (!Number(&m, 2) || m > 59)) return false;
    if (Take(':') && (!Number(&sec, 2) || sec > 59)) return false;
    *seconds = sign * ((h * 60 + m) * 60 + sec);
    return true;
  }

  bool Date(ZoneTransitionDate* date) {
    using Form = ZoneTransitionDate::Form;
    if (Take('M')) {
      date->form = Form::kMonthWeekDay;
      if (!Number(&date->month, 2) || !Take('.') || !Number(&date->week, 1) || !Take('.') ||
          !Number(&date->weekday, 1))
        return false;
      if (date->month < 1 || date->month > 12 || date->week < 1 || date->week > 5 ||
          date->weekday > 6)
        return false;
    } else if (Take('J')) {
      date->form = Form::kJulianNoLeap;
      if (!Number(&date->day, 3) || date->day < 1 || date->day > 365) return false;
    } else {
      date->form = Form::kDayOfYear;
      if (!Number(&date->day, 3) || date->day > 365) return false;
    }
    // A date without "/time" changes at 02:00 local time.
    date->seconds = 7200;
    return !Take('/') || Duration(&date->seconds);
  }

 private:
  const std::string& s_;
  std::size_t pos_ = 0;
};

// Days since 1970 of the change's local date in that year.
std::int64_t DayOf(const ZoneTransitionDate& date, std::int64_t year) {
  using Form = ZoneTransitionDate::Form;
  std::int64_t jan1 = DaysFromCivil(year, 1, 1);
  switch (date.form) {
    case Form::kJulianNoLeap:
      // Day 60 means 1 March in every year, as this form does not count 29 February. In a leap
      // year days from 60 on move by one: J60 in 2024 is jan1 + 60, again 1 March.
      return jan1 + date.day - 1 + (IsLeap(year) && date.day >= 60 ? 1 : 0);
    case Form::kDayOfYear:
      // Zero-based and counting 29 February, unlike the form above.
      return jan1 + date.day;
    case Form::kMonthDay:
      return DaysFromCivil(year, static_cast<unsigned>(date.month), static_cast<unsigned>(date.day));
    case Form::kMonthWeekDay:
      break;
  }
  std::int64_t first = DaysFromCivil(year, static_cast<unsigned>(date.month), 1);
  // Sunday is 0, so day 0 of 1970 gives 4.
  int first_weekday = static_cast<int>(first + 4 - FloorDiv(first + 4, 7) * 7);  // 1970-01-01: Thursday
  // First matching weekday of the month, then whole weeks on. For M3.2.0 in 2024, 1 March is a
  // Friday (5): (0 - 5 + 7) % 7 = 2 gives 3 March, and one week more 10 March.
  std::int64_t day = first + (date.weekday - first_weekday + 7) % 7 + (date.week - 1) * 7;
  unsigned next_month = static_cast<unsigned>(date.month % 12 + 1);
  // Week 5 means the last such weekday, so a day past the month's end steps back. M10.5.0 in 2024
  // first lands on 3 November and returns to 27 October.
  std::int64_t month_end = DaysFromCivil(year + (date.month == 12), next_month, 1);
  while (day >= month_end) day -= 7;
  return day;
}

}  // namespace

// Works on a local rule and copies it out on success, so a failed parse leaves *out as it was.
bool ZoneRule::Parse(const std::string& text, ZoneRule* out) {
  Reader r(text);
  ZoneRule rule;
  std::int32_t west;
  if (!r.Name(&rule.standard_name) || !r.Duration(&west)) return false;
  // The text counts offsets positive to the west, the rule positive to the east: "EST5" gives
  // -18000.
  rule.standard_offset = -west;
  if (r.AtEnd()) {
    *out = rule;
    return true;
  }
  if (!r.Name(&rule.daylight_name)) return false;
  rule.has_daylight = true;
  rule.daylight_offset = rule.standard_offset + 3600;
  if (!r.AtEnd() && r.Peek() != ',') {
    if (!r.Duration(&west)) return false;
    rule.daylight_offset = -west;
  }
  if (r.AtEnd()) {
    // No dates given: the rule that POSIX takes as the default.
    rule.daylight_start = {ZoneTransitionDate::Form::kMonthWeekDay, 3, 2, 0, 0, 7200};
    rule.daylight_end = {ZoneTransitionDate::Form::kMonthWeekDay, 11, 1, 0, 0, 7200};
  } else if (!r.Take(',') || !r.Date(&rule.daylight_start) || !r.Take(',') ||
             !r.Date(&rule.daylight_end) || !r.AtEnd()) {
    return false;
  }
  *out = rule;
  return true;
}

bool ZoneRule::IsDaylightAt(std::int64_t t) const {
  if (!has_daylight) return false;
  std::int64_t year;
  unsigned month, day;
  CivilFromDays(FloorDiv(t + standard_offset, 86400), &year, &month, &day);
  // The start is written in standard time and the end in daylight time, so each subtracts the
  // offset in force just before its change. With EST5EDT, 02:00 becomes 07:00 UTC in spring and
  // 06:00 UTC in autumn.
  std::int64_t start = DayOf(daylight_start, year) * 86400 + daylight_start.seconds - standard_offset;
  std::int64_t end = DayOf(daylight_end, year) * 86400 + daylight_end.seconds - daylight_offset;
  if (start < end) return t >= start && t < end;
  return !(t >= end && t < start);  // southern hemisphere: daylight across the new year
}

std::int32_t ZoneRule::OffsetAt(std::int64_t t) const {
  return IsDaylightAt(t) ? daylight_offset : standard_offset;
}

std::int64_t TimeZone::LocalToUtc(std::int64_t local) const {
  // The offsets a day before and after cover any single change.
  std::int32_t before = OffsetAt(local - 86400);
  std::int32_t after = OffsetAt(local + 86400);
  std::int64_t with_before = local - before, with_after = local - after;
  bool before_fits = OffsetAt(with_before) == before;
  bool after_fits = OffsetAt(with_after) == after;
  // Both fit when the clock went back and the local time occurs twice; the earlier moment wins.
  // With EST5EDT an autumn 01:30 could be 05:30 or 06:30 UTC, and 05:30 is returned.
  if (before_fits && after_fits) return std::min(with_before, with_after);
  if (after_fits) return with_after;
  // For a skipped time neither offset fits, and the old one moves it past the gap: 02:30 in spring
  // becomes 07:30 UTC, which reads 03:30 daylight time.
  return with_before;  // fits, or the local time was skipped
}

}  // namespace kelo::sys
