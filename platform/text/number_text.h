// Numbers as text in the "C" conventions ("." as decimal point, no digit
// grouping), whatever locale the process has set. A parse accepts only a
// whole text: no leading or trailing blanks, nothing after the number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelo::text {

// Accepts an optional sign, digits with an optional fraction and exponent,
// and "inf"/"nan"; nullopt for anything else or a value out of range.
std::optional<double> ParseDouble(std::string_view text);
// Decimal digits with an optional "-" (or "+"); nullopt when out of range.
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<std::uint64_t> ParseUInt64(std::string_view text);

// The shortest text that reads back as the same value ("0.1", "1e+300").
std::string FormatDouble(double value);
// Fixed-point with exactly `decimals` digits after the point, as "%.*f".
std::string FormatDouble(double value, int decimals);

std::string FormatInt64(std::int64_t value);
std::string FormatUInt64(std::uint64_t value);

}  // namespace kelo::text
