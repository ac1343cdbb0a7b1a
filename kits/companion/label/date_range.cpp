/*
 * Reads the leading date of a text by fixed positions, checks it against the calendar and writes
 * it out, alone or with the expiry day.
 */
#include "kits/companion/label/date_range.h"

#include <chrono>
#include <cstdio>
#include <optional>

namespace kelo::label {
namespace {

// The length check comes first, so substr never starts past the end. Signs and blanks are refused
// as non-digits.
std::optional<int> Number(std::string_view text, std::size_t start, std::size_t length) {
  if (text.size() < start + length) return std::nullopt;
  int value = 0;
  for (const char c : text.substr(start, length)) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string DayText(const std::chrono::year_month_day& day) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u-%02u-%04d", static_cast<unsigned>(day.day()),
                static_cast<unsigned>(day.month()), static_cast<int>(day.year()));
  return text;
}

}  // namespace

std::string FormatDateRange(std::string_view date, DateForm form, int expiry_days) {
  const bool is_short = form == DateForm::kShort;
  const auto year = is_short ? Number(date, 0, 2) : Number(date, 0, 4);
  // The ISO form skips its dashes by position without checking them; "240305" and "2024-03-05"
  // both give 5 March 2024.
  const auto month = Number(date, is_short ? 2 : 5, 2);
  const auto day = Number(date, is_short ? 4 : 8, 2);
  if (!year || !month || !day) return {};
  const std::chrono::year_month_day start{std::chrono::year(is_short ? 2000 + *year : *year),
                                          std::chrono::month(static_cast<unsigned>(*month)),
                                          std::chrono::day(static_cast<unsigned>(*day))};
  // Digits alone can still name 30 February or month 13; ok() refuses them before any day
  // arithmetic.
  if (!start.ok()) return {};
  if (expiry_days == 0) return DayText(start);
  // Counting in sys_days carries over months and leap years: 5 March 2024 plus 180 days gives
  // "05-03-2024 - 01-09-2024".
  const std::chrono::year_month_day end{std::chrono::sys_days(start) + std::chrono::days(expiry_days)};
  return DayText(start) + " - " + DayText(end);
}

}  // namespace kelo::label
