/*
 * Supplies the stage names and registers the sensors of the device's variant, chosen by the
 * subtype the parser has read by the time of registration.
 */
#include "parsers/holzner_xml/holzner_xml_config.h"

#include "parsers/framework/store_sensors.h"
#include "parsers/holzner_xml/holzner_sensors.h"
#include "parsers/holzner_xml/holzner_xml_parser.h"
#include "parsers/holzner_xml/parser_strings.h"

namespace kelo::parsers::holzner {

UINT CHolznerXmlConfig::GetStateNamesStringId() const { return kIdsStateNames; }

// Without a parser of the expected class the result is -1, for which SensorsOf gives the
// five-sensor set.
long CHolznerXmlConfig::Subtype() const {
  const auto* parser = dynamic_cast<const CComParserExt*>(GetParser());
  return parser != nullptr ? parser->ReadDeviceSubtype() : -1;
}

bool CHolznerXmlConfig::RegisterSensors(CStoreSensors* sensors) {
  if (sensors == nullptr) return false;
  for (const HolznerSensor& sensor : SensorsOf(Subtype())) sensors->AddSensor(sensor.name, sensor.identifier);
  return true;
}

}  // namespace kelo::parsers::holzner
