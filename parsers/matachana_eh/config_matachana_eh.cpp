/*
 * Supplies the fixed settings, the state names' string id and the sensor list for a history file.
 * The constructor writes the settings over those of the base class, and RegisterSensors walks the
 * table that the records reader also uses.
 */
#include "parsers/matachana_eh/config_matachana_eh.h"

#include <utility>

#include "parsers/framework/store_sensors.h"
#include "parsers/matachana_eh/matachana_sensors.h"

namespace kelo::parsers::matachana {

namespace {

constexpr UINT kIdsStateNames = 20390;

// Record sections 5: sensors, stages and statistics (1) and the lines (4)
// that carry the information, event and load-code lists.
constexpr std::pair<int, int> kSettings[] = {
    {gcsDateTimeHandling, 3}, {gcsInitialStage, 3},    {gcsConnectedTimeout, 10000}, {gcsRecordingTimeout, 60000},
    {gcsOptionalProperties, 15}, {gcsRecordSections, 5}, {gcsSampling, 1},
};

}  // namespace

CMatachanaEhConfig::CMatachanaEhConfig(CComParser* parser) : CGenericConfigExt(parser) {
  for (const auto& [key, value] : kSettings) SetValue(key, value);
}

UINT CMatachanaEhConfig::GetStateNamesStringId() const { return kIdsStateNames; }

// Sensors are added in table order, under the ids CRecordsReader::ReadLine later gives its
// samples.
bool CMatachanaEhConfig::RegisterSensors(CStoreSensors* sensors) {
  if (sensors == nullptr) return false;
  for (const SampleColumn& column : kSampleColumns) sensors->AddSensor(column.name, column.sensor);
  return true;
}

}  // namespace kelo::parsers::matachana
