/*
 * Reads dragged text of the form "table:id" strictly. Both functions check the length first, then
 * the colon, then the whole number, and give no value at the first check that fails.
 */
#include "programs/orlan/instruments/drop_text.h"

#include <charconv>

namespace kelo::orlan::instruments {

std::optional<std::int64_t> InstrumentIdOfDrop(std::string_view text) {
  if (text.size() > kMaxDropText) return std::nullopt;
  const std::size_t first = text.find(':');
  if (first == std::string_view::npos || text.substr(0, first) != "tblInstruments") return std::nullopt;
  // The table ends at the first colon but the id starts after the last, so "tblInstruments:9:42"
  // gives 42.
  const std::string_view digits = text.substr(text.rfind(':') + 1);
  if (digits.empty()) return std::nullopt;
  std::int64_t id = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  // Refuses a number too large for 64 bits, one followed by other text as in "1 OR 1=1", and 0 or
  // below; "-3" parses and fails only the last check.
  if (error != std::errc() || end != digits.data() + digits.size() || id <= 0) return std::nullopt;
  return id;
}

std::optional<DropTarget> SplitDropText(std::string_view text) {
  if (text.size() > kMaxDropText) return std::nullopt;
  const std::size_t colon = text.rfind(':');
  // A colon at the very start would leave the table's name empty.
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const std::string_view digits = text.substr(colon + 1);
  // from_chars takes a sign; a drop text never carries one.
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
  std::int64_t id = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  if (error != std::errc() || end != digits.data() + digits.size() || id <= 0) return std::nullopt;
  // Everything before the last colon is the table, so "a:b:7" gives "a:b" and 7. The name is
  // copied and does not depend on the caller's text.
  return DropTarget{std::string(text.substr(0, colon)), id};
}

}  // namespace kelo::orlan::instruments
