// What the washer-disinfectors that report in the SteelCo DS/DA format
// share across makers (the Tuttnauer Lava 50 DRS and TIVA families, the
// SteelCo DS/DA family): two temperatures and a pressure in bar, an A0
// value from "Sensor01", and a serial line at 2400 baud the user may change.
#pragma once

#include <array>

#include "platform/contracts/parser_ids.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/kit_strings.h"
#include "devices/module_kit/model_rows.h"

namespace kelo::devices::kit::ds_da {

// The SteelCo DS/DA parser is no class of this system; models name it all the same.
inline constexpr const char* kParser = kGuidText<kelo::parsers::CLSID_ComParserSteelCoDsDa>.text;

// The probe type differs by maker and family (PT100 or PT1000).
constexpr std::array<SensorRow, 3> SensorRows(UINT probe) {
  return {{
      {"Sensor01", 30701, u"{1343F590-F9A7-4563-B711-161A5962920C}", IDS_TEMPERATURE_1, probe, kTemperature, 0, 0.1,
       0x0000FF, 0, 100},
      {"Sensor02", 30702, u"{1343F591-F9A7-4563-B711-161A5962920C}", IDS_TEMPERATURE_2, probe, kTemperature, 0, 0.1,
       0x0080FF, 0, 100},
      {"Sensor03", 30703, u"{1343F592-F9A7-4563-B711-161A5962920C}", IDS_PRESSURE, IDS_TYPE_PRESSURE, kPressure, 2,
       0.001, 0xFF0000, 0, 4},
  }};
}

inline constexpr ZeroValueSpec kA0 = {.name = IDS_A0_VALUE, .heat_resistance = 10, .reference = 80, .start = 65,
                                      .tolerance = 0.5, .spread = 2, .source = u"Sensor01"};

inline constexpr ParameterValue kSerial[] = {{kSerialBaudRate, 4, true}};  // 2400 baud, editable
inline constexpr ReplacedConnectionDefaults kConnectionDefaults = {.serial = kSerial};

}  // namespace kelo::devices::kit::ds_da
