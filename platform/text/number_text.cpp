/*
 * Parses and formats numbers with std::from_chars and std::to_chars, which take no notice of the
 * process locale. The parsers share one template that insists on consuming the whole text, and the
 * integer formatters share another. A failed parse gives nullopt and a failed format an empty
 * string, so callers must tell these from real results.
 */
#include "platform/text/number_text.h"

#include <charconv>
#include <system_error>

namespace kelo::text {
namespace {

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
  // from_chars takes no "+", which callers' texts may carry.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // from_chars itself takes a minus, so without this check "+-5" would read as -5.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Leftovers count as failure: for "12x" from_chars reads 12 without an error but stops before
  // the "x".
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

template <typename T>
std::string FormatInteger(T value) {
  // The longest values, -9223372036854775808 and 18446744073709551615, take 20 characters each.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

std::optional<double> ParseDouble(std::string_view text) { return ParseWhole<double>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseWhole<std::int64_t>(text); }
std::optional<std::uint64_t> ParseUInt64(std::string_view text) {
  if (!text.empty() && text.front() == '-') return std::nullopt;
  return ParseWhole<std::uint64_t>(text);
}

std::string FormatDouble(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string FormatDouble(double value, int decimals) {
  // A negative count works as 0: 3.7 with -1 gives "4".
  if (decimals < 0) decimals = 0;
  // The largest double in fixed form has 309 integer digits.
  std::string buffer(static_cast<std::size_t>(decimals) + 330, '\0');
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                 std::chars_format::fixed, decimals);
  if (ec != std::errc()) return {};
  buffer.resize(static_cast<std::size_t>(end - buffer.data()));
  return buffer;
}

std::string FormatInt64(std::int64_t value) { return FormatInteger(value); }
std::string FormatUInt64(std::uint64_t value) { return FormatInteger(value); }

}  // namespace kelo::text
