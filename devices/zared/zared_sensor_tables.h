// The sensor tables of the Zared models, as data in one place.
#pragma once

#include <span>

#include "devices/zared/sensor_table.h"

namespace kelo::devices::zared {

std::span<const SensorTableRow> SensorTableA();     // 71xx
std::span<const SensorTableRow> SensorTableAXkm();  // table A with the wider pressure range
std::span<const SensorTableRow> SensorTableB();     // 85xx32, 863x, Xkm01
std::span<const SensorTableRow> SensorTableC();     // 85xx30
std::span<const SensorTableRow> SensorTableD();     // 868x
std::span<const SensorTableRow> SensorTableE();     // TouchControl over HTTP
std::span<const SensorTableRow> SensorTableF();     // PS5000
std::span<const SensorTableRow> SensorTableCube();
// Models that describe their sensors one by one: every row has index 0.
std::span<const SensorTableRow> SensorsSerialBase();
std::span<const SensorTableRow> SensorsProfitronic();
std::span<const SensorTableRow> SensorsProfitronicPlus852x();
std::span<const SensorTableRow> SensorsProfitronicPlus8535();
std::span<const SensorTableRow> SensorsProfitronicPlus8536();
std::span<const SensorTableRow> SensorsSteelCo();
std::span<const SensorTableRow> SensorsSterilizer();

// The spray-arm shades of table D, from one base colour.
ULONG SprayArmShade(double factor);

}  // namespace kelo::devices::zared
