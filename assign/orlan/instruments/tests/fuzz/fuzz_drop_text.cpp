// Dropped texts come from any program on the desktop.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "assign/orlan/instruments/drop_text.h"

// Inputs up to four times the limit get through so that over-long text is tried too; an id must be
// positive and come from text within the limit.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4 * kelo::orlan::instruments::kMaxDropText) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto id = kelo::orlan::instruments::InstrumentIdOfDrop(text);
  if (id && (*id <= 0 || text.size() > kelo::orlan::instruments::kMaxDropText)) __builtin_trap();
  return 0;
}
