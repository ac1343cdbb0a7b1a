// The HTML exports of the Lisa Remote Plus and Lara sterilisers, which W&H
// sells under its name and Sirona as the S1, S2 and S3 Pureclave: a
// chamber temperature and pressure, read with the LiLa parser from files
// that lie in folders below the main path, each once its marker file says
// it is complete.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "devices/module_kit/kit_strings.h"
#include "devices/module_kit/sensor_rows.h"

namespace kelo::devices::kit::lila {

inline constexpr const char* kParser = kGuidText<kelo::parsers::CLSID_ComParserWnHLiLa>.text;

inline constexpr SensorTableRow kSensorTable[] = {
    {"Sensor01", u"{990469F0-1605-46B0-9EDC-740154A15517}", 0.01, IDS_CHAMBER_TEMPERATURE, kTemperature, 0, 0, 170, 0x0000FF},
    {"Sensor02", u"{990469F1-1605-46B0-9EDC-740154A15517}", 0.0001, IDS_CHAMBER_PRESSURE, kPressure, 2, -1, 3, 0xFF0000},
};

// Forces the strategy, the marker file and the mask into the file
// transport's parameter store; leaves an invalid store alone.
void WriteFileDefaults(const kelo::corelib::CKeloStorage& file);

}  // namespace kelo::devices::kit::lila
