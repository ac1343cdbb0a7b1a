// The text forms in which the cache keeps dates and time spans, so that
// text order is time order, and the date texts users type into filters.
//
// A date is "a" and "%Y%m%d%H%M%S" (15 characters); a span is "a", "-" or
// "+", the whole days as four digits (9999 at most) and "%H%M%S" of the
// rest (12 characters). Dates are automation dates (days since
// 30 December 1899).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelo::views::file_list {

// Empty for a date outside the valid range.
std::string FormatStoredDate(double date);
std::string FormatStoredSpan(double days);
std::optional<double> ParseStoredDate(std::string_view text);
// The span in days.
std::optional<double> ParseStoredSpan(std::string_view text);

struct TypedDate {
  double date = 0;
  bool has_date = false;
  bool has_time = false;
};

// Day first, as written in German: "D.M.YYYY" (or a two-digit year),
// optionally followed by "H:M" or "H:M:S"; or a time alone. Only digits,
// "." between the date's fields, ":" between the time's and blanks
// between the two count: "1,2.2023" is no date.
std::optional<TypedDate> ParseTypedDate(std::string_view text);

// A date under a format of the codes %d %m %Y %y %H %M %S %%.
std::string FormatDate(double date, std::string_view format);
// A span under a format of %O (total hours), %H (hours of the day), %D
// (days), %M, %S and %%; an empty format is "%O:%M:%S". A negative span
// gets "-" in front.
std::string FormatSpan(double days, std::string_view format);

}  // namespace kelo::views::file_list
