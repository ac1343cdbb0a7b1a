/*
 * Turns counts and texts into a duration in days and formats it again. Amounts are worked out in
 * seconds or days and enter the span through AddDaysValue, which also makes a null span valid. The
 * parsers call Reset first, sum the seconds in a local variable and add them once at the end, so
 * leaving early at any point is enough to keep the span null. Format expands the total hours
 * itself and hands the remaining codes to the base class.
 */
#include "platform/corelib/date_time/ole_date_time_span_ext.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::corelib {

namespace {

constexpr double kSecondsPerDay = 86400.0;

// Plain comparisons, so the process locale has no say and a char with a negative value is simply
// no match.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks, an optional "+", at least one digit, blanks; the value must fit
// an unsigned 32-bit count. Independent of the process locale.
bool ReadCount(std::string_view text, ULONG* out) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i < text.size() && text[i] == '+') ++i;
  std::uint64_t value = 0;
  std::size_t first = i;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
    // Checked after each digit, so value is below 2^32 before the next multiplication and the
    // 64-bit arithmetic cannot overflow. 4294967295 is accepted, 4294967296 is not, and *out stays
    // untouched on failure.
    if (value > std::numeric_limits<ULONG>::max()) return false;
  }
  if (i == first) return false;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i != text.size()) return false;
  *out = static_cast<ULONG>(value);
  return true;
}

// Gives at least one piece, and empty pieces are kept: "1::2" yields "1", "" and "2". The pieces
// are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    // Must come before remove_prefix: npos + 1 wraps to 0, so nothing would be removed and the
    // loop would not end.
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

std::string_view LeadingDigits(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && IsDigit(text[n])) ++n;
  return text.substr(0, n);
}

// The count at the start of a clock part: blanks, an optional "+", then the
// digits up to the first other character. No digit reads 0; false for a
// count beyond 32 bits.
bool ReadLeadingCount(std::string_view text, ULONG* out) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i < text.size() && text[i] == '+') ++i;
  std::uint64_t value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
    if (value > std::numeric_limits<ULONG>::max()) return false;
  }
  *out = static_cast<ULONG>(value);
  return true;
}

}  // namespace

void COleDateTimeSpanExt::Reset() {
  m_span = 0.0;
  SetStatus(null);
}

double COleDateTimeSpanExt::GetTotalHours() const {
  // Rounded to the nearest second first, so that 0.9999999 days count as
  // 24 hours and a negative whole day as -24.
  double seconds = std::round(std::fabs(m_span) * kSecondsPerDay);
  double hours = std::trunc(seconds / 3600.0);
  return m_span < 0 ? -hours : hours;
}

void COleDateTimeSpanExt::AddDaysValue(double days) {
  if (IsValid()) {
    *this = COleDateTimeSpan(m_span) + COleDateTimeSpan(days);
  } else {
    // Overwrites instead of adding, so whatever number a null or invalid span still holds does not
    // leak into the result.
    m_span = days;
    SetStatus(valid);
  }
}

// Counts are multiplied out in doubles, so that large counts of minutes or
// hours cannot wrap around as 32-bit products would.
void COleDateTimeSpanExt::AddSeconds(ULONG count) { AddDaysValue(count / kSecondsPerDay); }
void COleDateTimeSpanExt::AddMinutes(ULONG count) { AddDaysValue(count * 60.0 / kSecondsPerDay); }
void COleDateTimeSpanExt::AddHours(ULONG count) { AddDaysValue(count * 3600.0 / kSecondsPerDay); }
void COleDateTimeSpanExt::AddDays(ULONG count) { AddDaysValue(static_cast<double>(count)); }

bool COleDateTimeSpanExt::AddText(LPCSTR text, double secondsPerUnit) {
  ULONG count = 0;
  if (text == nullptr || !ReadCount(text, &count)) return false;
  AddDaysValue(count * secondsPerUnit / kSecondsPerDay);
  return true;
}

bool COleDateTimeSpanExt::AddSecondsText(LPCSTR text) { return AddText(text, 1); }
bool COleDateTimeSpanExt::AddMinutesText(LPCSTR text) { return AddText(text, 60); }
bool COleDateTimeSpanExt::AddHoursText(LPCSTR text) { return AddText(text, 3600); }
// The factor cancels against the division in AddText, so a count of days arrives unchanged.
bool COleDateTimeSpanExt::AddDaysText(LPCSTR text) { return AddText(text, kSecondsPerDay); }

COleDateTimeSpanExt COleDateTimeSpanExt::FromSeconds(ULONG count) {
  COleDateTimeSpanExt span;
  span.AddSeconds(count);
  return span;
}
COleDateTimeSpanExt COleDateTimeSpanExt::FromMinutes(ULONG count) {
  COleDateTimeSpanExt span;
  span.AddMinutes(count);
  return span;
}
COleDateTimeSpanExt COleDateTimeSpanExt::FromHours(ULONG count) {
  COleDateTimeSpanExt span;
  span.AddHours(count);
  return span;
}
// The answer of the adder can be dropped: a refused text leaves the new span null, and the caller
// sees that through IsValid().
COleDateTimeSpanExt COleDateTimeSpanExt::FromSeconds(LPCSTR text) {
  COleDateTimeSpanExt span;
  span.AddSecondsText(text);
  return span;
}
COleDateTimeSpanExt COleDateTimeSpanExt::FromMinutes(LPCSTR text) {
  COleDateTimeSpanExt span;
  span.AddMinutesText(text);
  return span;
}
COleDateTimeSpanExt COleDateTimeSpanExt::FromHours(LPCSTR text) {
  COleDateTimeSpanExt span;
  span.AddHoursText(text);
  return span;
}

CString COleDateTimeSpanExt::Format(LPCSTR pattern) const {
  if (!IsValid() || pattern == nullptr) return CString();
  CString hours;
  // The cast also turns the -0.0 that a negative span of less than an hour produces into a plain
  // 0.
  hours.Format("%lld", static_cast<long long>(GetTotalHours()));
  CString expanded;
  // Since *p is not the terminator, p[1] can be read; at worst it is the terminator, and a lone
  // "%" at the end is copied as it is.
  for (const char* p = pattern; *p != '\0'; ++p) {
    if (p[0] == '%' && p[1] == '%') {
      // An escaped percent sign stays escaped for the span's own formatting;
      // "%%O" is a percent sign and an O, not a total.
      expanded += "%%";
      ++p;
    } else if (p[0] == '%' && p[1] == 'O') {
      expanded += hours;
      ++p;
    } else {
      expanded += *p;
    }
  }
  return COleDateTimeSpan::Format(expanded);
}

CString COleDateTimeSpanExt::Format(UINT patternId) const {
  CString pattern;
  if (!pattern.LoadString(patternId)) return CString();
  return Format(pattern.GetString());
}

// Units are assigned from the left, so with the units 60 and 1 the text "1:30" gives 90 seconds
// and "5" gives 5 minutes. Parts have no upper limit of their own: "90:75" gives 5475 seconds.
// Without digitsOnly an empty text has only missing parts and yields a valid span of 0.
bool COleDateTimeSpanExt::ParseParts(LPCSTR text, char separator, bool digitsOnly,
                                     const double* secondsPerPart, int parts) {
  if (text == nullptr) return false;
  std::vector<std::string_view> pieces = Split(text, separator);
  if (static_cast<int>(pieces.size()) > parts) return false;
  // Pads a short text with empty pieces, so that the loop can treat absent and empty parts alike.
  pieces.resize(parts);
  double seconds = 0;
  for (int i = 0; i < parts; ++i) {
    std::string_view piece = digitsOnly ? LeadingDigits(pieces[i]) : pieces[i];
    if (piece.empty()) {
      if (digitsOnly) return false;
      continue;  // a missing part counts as 0
    }
    ULONG count = 0;
    if (!ReadCount(piece, &count)) return false;
    seconds += count * secondsPerPart[i];
  }
  AddDaysValue(seconds / kSecondsPerDay);
  return true;
}

void COleDateTimeSpanExt::Parse(LPCSTR text, char separator, bool digitsOnly) {
  Reset();
  static constexpr double kUnits[] = {60, 1};
  ParseParts(text, separator, digitsOnly, kUnits, 2);
}

// The number of units decides the meaning of a short text: "1:30" is 5400 seconds here but 90
// seconds in Parse.
void COleDateTimeSpanExt::ParseDuration(LPCSTR text, char separator, bool digitsOnly) {
  Reset();
  static constexpr double kUnits[] = {3600, 60, 1};
  ParseParts(text, separator, digitsOnly, kUnits, 3);
}

void COleDateTimeSpanExt::ParseClock(LPCSTR text, char separator, bool digitsOnly) {
  Reset();
  if (text == nullptr) return;
  static constexpr double kUnits[] = {3600, 60, 1};
  std::vector<std::string_view> pieces = Split(text, separator);
  // Cuts surplus parts off as well as padding missing ones, unlike ParseParts, which refuses a
  // text with too many. "1:02:03.5" gives 3600 + 120 + 3 = 3723 seconds, because reading stops at
  // the point.
  pieces.resize(std::size(kUnits));
  double seconds = 0;
  for (std::size_t i = 0; i < std::size(kUnits); ++i) {
    std::string_view piece = digitsOnly ? LeadingDigits(pieces[i]) : pieces[i];
    if (digitsOnly && piece.empty()) return;
    ULONG count = 0;
    if (!ReadLeadingCount(piece, &count)) return;
    seconds += count * kUnits[i];
  }
  AddDaysValue(seconds / kSecondsPerDay);
}

// Digits are collected until a unit letter closes the count. "1h30m" adds 3600 at the "h" and 1800
// at the "m", 5400 seconds in all. Units may come in any order and repeat; repeated ones add up.
void COleDateTimeSpanExt::ParseUnits(LPCSTR text) {
  Reset();
  if (text == nullptr) return;
  double seconds = 0;
  bool any = false;
  std::string digits;
  for (const char* p = text;; ++p) {
    char c = *p;
    if (IsDigit(c)) {
      digits += c;
      continue;
    }
    if (c == '\0' || IsBlank(c)) {
      // Digits still pending at a blank end the parse too, so "1 h" is refused while "1h 30m" is
      // read.
      if (!digits.empty()) return;  // a count without its unit
      if (c == '\0') break;
      continue;
    }
    double unit = 0;
    switch (c) {
      case 'H': case 'h': unit = 3600; break;
      case 'M': case 'm': unit = 60; break;
      case 'S': case 's': unit = 1; break;
      default: return;
    }
    ULONG count = 0;
    // Also refuses a letter with no digits before it, since ReadCount needs at least one.
    if (!ReadCount(digits, &count)) return;
    seconds += count * unit;
    any = true;
    digits.clear();
  }
  // Tells a blank text, which stays null, from "0s", which is a valid span of 0.
  if (any) AddDaysValue(seconds / kSecondsPerDay);
}

}  // namespace kelo::corelib
