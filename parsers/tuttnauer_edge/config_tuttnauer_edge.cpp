/*
 * Sets the framework options for Edge printouts when constructed, and supplies the state names and
 * the sensor list on request.
 */
#include "parsers/tuttnauer_edge/config_tuttnauer_edge.h"

#include "parsers/framework/parser_ids.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/tuttnauer_edge/edge_ids.h"

CConfigTuttnauerEdge::CConfigTuttnauerEdge(CComParser* parser) : CGenericConfigExt(parser) {
  SetValue(gcsConnectedTimeout, 60000);
  SetValue(gcsRecordingTimeout, 1200000);
  SetValue(gcsDateTimeHandling, 1);
  SetValue(gcsInitialStage, 3);
  SetValue(gcsOptionalProperties, 15);
  SetValue(gcsRecordSections, 1);
  SetValue(gcsSampling, 1);
}

UINT CConfigTuttnauerEdge::GetStateNamesStringId() const { return kelo::parsers::IDS_PARSER_STATE_NAMES; }

bool CConfigTuttnauerEdge::RegisterSensors(CStoreSensors* sensors) {
  // A null store is refused with false before anything is registered.
  if (sensors == nullptr) return false;
  // Sensors are added in table order, so reordering kSensors changes the registration order.
  for (const auto& sensor : kelo::parsers::edge::kSensors) sensors->AddSensor(sensor.storageName, sensor.key);
  return true;
}
