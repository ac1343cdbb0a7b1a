/*
 * Converts between automation dates or spans, held as doubles in days, and three kinds of text:
 * the fixed-width cache form, display text under a format, and what users type. Both stored
 * parsers check length and digits before they cut fields by position, so they must change together
 * with the matching formatter. Calendar work is left to the oleaut functions, while spans are
 * computed here in whole seconds. Failure is reported as an empty string or nullopt.
 */
#include "views/file_list/core/stored_forms.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/oleaut/date.h"

namespace kelo::views::file_list {
namespace {

// Must stay a double: ParseStoredSpan divides an integer number of seconds by it, and an integer
// division would lose the part of the day.
constexpr double kSecondsPerDay = 86400.0;

// Empty text is refused, which is how SplitFields rejects "1..2023" and a trailing separator.
bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Expects digits only and does not check them. The callers pass at most four, so the int cannot
// overflow.
int Number(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// Fields of "a.b.c" or "a:b[:c]"; digits only, one to four characters each.
bool SplitFields(std::string_view text, char separator, int* fields, int min_count, int max_count, int* count) {
  *count = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    const std::string_view field = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // The count is tested before the write below, so a surplus field ends the parse instead of
    // running past the caller's array.
    if (!AllDigits(field) || field.size() > 4 || *count == max_count) return false;
    fields[(*count)++] = Number(field);
    if (end == std::string_view::npos) break;
    // After a trailing separator start equals the text's size; substr accepts that and gives an
    // empty field, which then fails the digit test.
    start = end + 1;
  }
  return *count >= min_count;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string FormatStoredDate(double date) {
  oleaut::DateParts parts;
  if (!oleaut::SplitDate(date, &parts)) return {};
  char text[32];
  // Zero padding gives each part a fixed width, so 1 February 2023, 08:05:00 becomes
  // "a20230201080500".
  std::snprintf(text, sizeof text, "a%04d%02d%02d%02d%02d%02d", parts.year, parts.month, parts.day, parts.hour,
                parts.minute, parts.second);
  return text;
}

std::string FormatStoredSpan(double days) {
  if (!std::isfinite(days)) return {};
  const bool negative = days < 0;
  // Rounding to whole seconds comes before the split, so a fraction carries into minutes, hours
  // and days and can never print as 60 seconds. For example, -1.5 days gives 129600 seconds, then
  // 1 day and 43200 seconds, and so "a-0001120000".
  long long seconds = std::llround(std::fabs(days) * kSecondsPerDay);
  long long whole_days = seconds / 86400;
  seconds %= 86400;
  // A fifth digit would break the 12 characters ParseStoredSpan insists on.
  if (whole_days > 9999) whole_days = 9999;
  char text[32];
  std::snprintf(text, sizeof text, "a%c%04lld%02lld%02lld%02lld", negative ? '-' : '+', whole_days, seconds / 3600,
                seconds / 60 % 60, seconds % 60);
  return text;
}

std::optional<double> ParseStoredDate(std::string_view text) {
  if (text.size() != 15 || text[0] != 'a' || !AllDigits(text.substr(1))) return std::nullopt;
  oleaut::DateParts parts;
  parts.year = Number(text.substr(1, 4));
  parts.month = Number(text.substr(5, 2));
  parts.day = Number(text.substr(7, 2));
  parts.hour = Number(text.substr(9, 2));
  parts.minute = Number(text.substr(11, 2));
  parts.second = Number(text.substr(13, 2));
  double date = 0;
  // The digits may still name an impossible day or hour; the conversion has the last word.
  if (!oleaut::DateFromParts(parts, &date)) return std::nullopt;
  return date;
}

std::optional<double> ParseStoredSpan(std::string_view text) {
  if (text.size() != 12 || text[0] != 'a' || (text[1] != '+' && text[1] != '-') || !AllDigits(text.substr(2)))
    return std::nullopt;
  const int hours = Number(text.substr(6, 2)), minutes = Number(text.substr(8, 2)), seconds = Number(text.substr(10, 2));
  if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  // The sign covers days and time of day alike: "a-0001120000" is -(1 + 43200 / 86400) = -1.5.
  const double days = Number(text.substr(2, 4)) + (hours * 3600 + minutes * 60 + seconds) / kSecondsPerDay;
  return text[1] == '-' ? -days : days;
}

std::optional<TypedDate> ParseTypedDate(std::string_view text) {
  text = Trim(text);
  const std::size_t blank = text.find(' ');
  std::string_view date_part = blank == std::string_view::npos ? text : text.substr(0, blank);
  std::string_view time_part = blank == std::string_view::npos ? std::string_view() : Trim(text.substr(blank));
  // A single word with a colon, such as "8:30", is a time without a date.
  if (time_part.empty() && date_part.find(':') != std::string_view::npos) {
    time_part = date_part;
    date_part = {};
  }
  TypedDate typed;
  oleaut::DateParts parts;
  int fields[3] = {}, count = 0;
  if (!date_part.empty()) {
    if (!SplitFields(date_part, '.', fields, 3, 3, &count)) return std::nullopt;
    parts.day = fields[0];
    parts.month = fields[1];
    // Two-digit years turn at 30: 29 means 2029, 30 means 1930. Values from 100 up are taken as
    // written.
    parts.year = fields[2] < 100 ? (fields[2] < 30 ? 2000 + fields[2] : 1900 + fields[2]) : fields[2];
    typed.has_date = true;
  }
  if (!time_part.empty()) {
    if (!SplitFields(time_part, ':', fields, 2, 3, &count)) return std::nullopt;
    parts.hour = fields[0];
    parts.minute = fields[1];
    // fields is shared with the date, so after "1.2.2023 8:30" its third element still holds 2023;
    // the count tells whether seconds were really typed.
    parts.second = count == 3 ? fields[2] : 0;
    typed.has_time = true;
  }
  if (!typed.has_date && !typed.has_time) return std::nullopt;
  if (!oleaut::DateFromParts(parts, &typed.date)) return std::nullopt;
  return typed;
}

std::string FormatDate(double date, std::string_view format) {
  oleaut::DateParts parts;
  if (!oleaut::SplitDate(date, &parts)) return {};
  std::string out;
  char field[16];
  for (std::size_t i = 0; i < format.size(); ++i) {
    // A "%" at the very end has no code after it and is copied as it is.
    if (format[i] != '%' || i + 1 == format.size()) {
      out += format[i];
      continue;
    }
    switch (format[++i]) {
      case 'd': std::snprintf(field, sizeof field, "%02d", parts.day); break;
      case 'm': std::snprintf(field, sizeof field, "%02d", parts.month); break;
      case 'Y': std::snprintf(field, sizeof field, "%04d", parts.year); break;
      case 'y': std::snprintf(field, sizeof field, "%02d", parts.year % 100); break;
      case 'H': std::snprintf(field, sizeof field, "%02d", parts.hour); break;
      case 'M': std::snprintf(field, sizeof field, "%02d", parts.minute); break;
      case 'S': std::snprintf(field, sizeof field, "%02d", parts.second); break;
      case '%': std::snprintf(field, sizeof field, "%%"); break;
      // An unknown code is written out unchanged, "%" included.
      default: std::snprintf(field, sizeof field, "%%%c", format[i]); break;
    }
    out += field;
  }
  return out;
}

std::string FormatSpan(double days, std::string_view format) {
  if (!std::isfinite(days)) return {};
  if (format.empty()) format = "%O:%M:%S";
  const long long total = std::llround(std::fabs(days) * kSecondsPerDay);
  // The sign depends on the rounded total, so a tiny negative span shows as zero without "-".
  std::string out = days < 0 && total != 0 ? "-" : "";
  char field[32];
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 == format.size()) {
      out += format[i];
      continue;
    }
    switch (format[++i]) {
      // Total hours do not wrap at a day: 1.5 days gives 36 for %O, but 12 for %H and 1 for %D.
      case 'O': std::snprintf(field, sizeof field, "%lld", total / 3600); break;
      case 'D': std::snprintf(field, sizeof field, "%lld", total / 86400); break;
      case 'H': std::snprintf(field, sizeof field, "%02lld", total / 3600 % 24); break;
      case 'M': std::snprintf(field, sizeof field, "%02lld", total / 60 % 60); break;
      case 'S': std::snprintf(field, sizeof field, "%02lld", total % 60); break;
      case '%': std::snprintf(field, sizeof field, "%%"); break;
      default: std::snprintf(field, sizeof field, "%%%c", format[i]); break;
    }
    out += field;
  }
  return out;
}

}  // namespace kelo::views::file_list
