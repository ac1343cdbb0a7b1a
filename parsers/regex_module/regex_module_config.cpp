/*
 * Lays a vendor's settings over the framework defaults once, at construction; the getters then
 * read the merged array.
 */
#include "parsers/regex_module/regex_module_config.h"

#include <algorithm>

#include "parsers/framework/store_sensor.h"
#include "parsers/framework/store_sensors.h"

namespace kelo::parsers {

using kelo::parsers::CComParser;
using kelo::parsers::CGenericConfig;
using kelo::parsers::CStoreSensor;
using kelo::parsers::CStoreSensors;
using kelo::parsers::kGenericConfigDefaults;
using kelo::parsers::kGenericConfigSettingCount;

// The sensor list is only viewed, not copied, whereas the values are copied.
CRegexModuleConfig::CRegexModuleConfig(CComParser* parser, const kelo::parsers::regex::RegexModuleSettings& settings)
    : CGenericConfig(parser),
      state_names_(settings.state_names),
      answer_by_key_(settings.answer_by_key),
      sensors_(settings.sensors) {
  // Defaults fill the array first so that the pairs can overwrite them; of two pairs with one key
  // the later wins, and keys out of range are ignored.
  std::copy(std::begin(kGenericConfigDefaults), std::end(kGenericConfigDefaults), values_.begin());
  for (auto [key, value] : settings.values) {
    if (key >= 0 && key < kGenericConfigSettingCount) values_[key] = value;
  }
}

// With the pair (10, 5), key 10 answers 5 if answer_by_key is set, otherwise 0.
int CRegexModuleConfig::GetSetting(int key) const {
  if (!answer_by_key_ || key < 0 || key >= kGenericConfigSettingCount) return 0;
  return values_[key];
}

bool CRegexModuleConfig::RegisterSensors(CStoreSensors* sensors) {
  if (sensors == nullptr || sensors_.empty()) return false;
  for (const auto& sensor : sensors_) {
    sensors->AddSensor(sensor.name, sensor.identifier);
    // The lookup by identifier works only after AddSensor, and is skipped when there are no
    // options to set.
    CStoreSensor* writer = sensor.options != 0 ? sensors->GetByName(sensor.identifier) : nullptr;
    if (writer != nullptr) writer->SetOptions(sensor.options);
  }
  return true;
}

}  // namespace kelo::parsers
