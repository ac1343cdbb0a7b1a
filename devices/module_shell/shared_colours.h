// Sensor tables whose rows share a colour: the n-th row of a colour that
// `count` rows use is drawn lightened by n / (count + 1), so the curves stay
// apart. The table is constant data; the shades go into a copy.
#pragma once

#include <span>
#include <vector>

#include "devices/module_kit/sensor_rows.h"

namespace kelo::devices::shell {

// The rows in their order with shared colours shaded (a colour of 0 is
// never shared); rows of a colour of their own keep it unchanged.
std::vector<kit::SensorTableRow> ShadeSharedColours(std::span<const kit::SensorTableRow> table);

}  // namespace kelo::devices::shell
