/*
 * Shades rows that share a colour in two passes: the first counts the uses of each colour, and the
 * second needs those complete counts to space the shades in the copy.
 */
#include "devices/module_shell/shared_colours.h"

#include <map>

#include "platform/corelib/maths/color_ref.h"

namespace kelo::devices::shell {

std::vector<kit::SensorTableRow> ShadeSharedColours(std::span<const kit::SensorTableRow> table) {
  std::map<ULONG, ULONG> uses;
  for (const kit::SensorTableRow& row : table) {
    if (row.colour != 0) ++uses[row.colour];
  }
  std::vector<kit::SensorTableRow> shaded(table.begin(), table.end());
  std::map<ULONG, ULONG> seen;
  for (kit::SensorTableRow& row : shaded) {
    if (row.colour == 0) continue;
    ULONG count = uses[row.colour];
    if (count < 2) continue;
    // Three rows of one colour get n = 0, 1, 2 and so 0, 1/4 and 2/4.
    ULONG n = seen[row.colour]++;
    row.colour = maths::LightenedColour(row.colour, static_cast<double>(n) / (count + 1));
  }
  return shaded;
}

}  // namespace kelo::devices::shell
