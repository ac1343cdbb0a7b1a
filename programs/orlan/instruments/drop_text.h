// The text a list drags for one of its rows: the table's name, a colon and
// the row's id ("tblInstruments:42"). Read from whatever another program
// drops, so a text of any length or form gives no id rather than a guess.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelo::orlan::instruments {

inline constexpr std::size_t kMaxDropText = 256;

// The instrument id of a drop: the part before the first colon must be
// "tblInstruments" and the part after the last colon a decimal number
// above 0; none for anything else.
std::optional<std::int64_t> InstrumentIdOfDrop(std::string_view text);

// A drop text "table:id" split at its last colon, for a target that takes
// rows of several tables; none unless the id is a decimal number above 0
// and the text is of a sane length.
struct DropTarget {
  std::string table;
  std::int64_t id = 0;
};
std::optional<DropTarget> SplitDropText(std::string_view text);

}  // namespace kelo::orlan::instruments
