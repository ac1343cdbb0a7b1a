// The two table-described sensor sets of the SteelCo module, built once
// from constant rows plus one computed value each, the colour: a base
// colour lightened by a fraction (the shades of related curves).
#pragma once

#include <span>

#include "devices/module_kit/sensor_rows.h"

namespace kelo::devices::steelco {

// The 44 channels a DataLive XML record can carry.
std::span<const kit::SensorTableRow> DataLiveTable();

// This module's build of the table writer: 44 names, and the kinds
// temperature, pressure, conductivity, percentage, voltage and value.
extern const kit::TableWriterBuild kTableBuild;

}  // namespace kelo::devices::steelco
