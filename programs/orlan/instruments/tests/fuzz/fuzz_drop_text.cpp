// Dropped texts come from any program on the desktop.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "programs/orlan/instruments/drop_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4 * kelo::orlan::instruments::kMaxDropText) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto id = kelo::orlan::instruments::InstrumentIdOfDrop(text);
  if (id && (*id <= 0 || text.size() > kelo::orlan::instruments::kMaxDropText)) __builtin_trap();
  // The split of a target that takes several tables: the table is all
  // before the last colon, so table, colon and id give the text back.
  const auto target = kelo::orlan::instruments::SplitDropText(text);
  if (target && (target->id <= 0 || target->table.empty() || target->table.size() >= text.size())) __builtin_trap();
  if (target && text.substr(0, target->table.size() + 1) != target->table + ":") __builtin_trap();
  return 0;
}
