// The family of HpMed steam sterilisers that publish their state as OPC UA
// variables: the client that talks to the device reads the twenty
// variables again and again, and every byte the server answers comes here;
// one record per cycle with six sensors, phases, set-point lines, message
// lines and the result.
#pragma once

#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/generic_config.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/hpmed_opc/token_assembly_hpmed_opc.h"
#include "parsers/opcua_telegram/opc_texts.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/parser_identity.h"
#include "parsers/shell/token_road_parser.h"

namespace kelo::parsers::hpmed {

inline constexpr regex::RegexSensor kSensors[] = {
    {"Sensor01", kOpcSensors[0].identifier}, {"Sensor02", kOpcSensors[1].identifier},
    {"Sensor03", kOpcSensors[2].identifier}, {"Sensor04", kOpcSensors[3].identifier},
    {"Sensor05", kOpcSensors[4].identifier}, {"Sensor06", kOpcSensors[5].identifier},
};

struct HpMedOpcFamily {
  static constexpr shell::ParserIdentity kRow = {kParserHpMedOpc, IID_IParserHpMedOpc, u"Quorvane"};
  using Assembly = CTokenAssemblyHpMedOpc;
  // A response whose only token is the Nop (nothing observed) leaves the
  // recording time-out running, so that a device that keeps answering Bad
  // has its cycle ended by the time-out.
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 240000}, {gcsRecordingTimeout, 120000}, {gcsDateTimeHandling, 3},
      {gcsInitialStage, 3},          {gcsOptionalProperties, 15},   {gcsRecordSections, 5},
      {gcsSampling, 1},              {gcsRecordingFlags, kRecordingIgnoresNopLines},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, opcua::kIdsStateNames, kSensors};
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() { return {}; }
};

}  // namespace kelo::parsers::hpmed
