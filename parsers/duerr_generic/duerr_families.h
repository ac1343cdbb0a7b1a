// The families of Dürr devices, each answering over its web interface with
// JSON: the sealer (a message per seal, batches of seals as records), the
// HC50 steriliser (status, report and report PDF replies) and the HC90
// steriliser (a JSON-RPC session).
#pragma once

#include <cstddef>
#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/duerr_generic/config_duerr_generic.h"
#include "parsers/duerr_generic/parser_strings.h"
#include "parsers/duerr_generic/token_assembly_duerr_generic.h"
#include "parsers/duerr_generic/token_assembly_duerr_hc50.h"
#include "parsers/duerr_generic/token_assembly_duerr_hc90.h"
#include "parsers/framework/generic_config.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"

namespace kelo::parsers::duerr {

struct DuerrGenericFamily {
  static constexpr shell::ParserIdentity kRow = {kParserDuerrGeneric, IID_IParserDuerrGeneric, u"Quorvane"};
  using Assembly = CTokenAssemblyDuerrGeneric;
  using Config = CConfigDuerrGeneric;
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() { return {}; }
};

inline constexpr regex::RegexSensor kHc50Sensors[] = {
    {"Sensor01", kHc50Temperature},
    {"Sensor02", kHc50Pressure},
};

struct DuerrHc50Family {
  static constexpr shell::ParserIdentity kRow = {kParserDuerrHc50, IID_IParserDuerrGeneric, u"Quorvane"};
  using Assembly = CTokenAssemblyDuerrHc50;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 60000}, {gcsRecordingTimeout, 1200000}, {gcsDateTimeHandling, 3},
      {gcsInitialStage, 3},         {gcsOptionalProperties, 15},    {gcsRecordSections, 1},
      {gcsSampling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kIdsStateNames, kHc50Sensors};
  // The JSON replies go in as they come.
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() { return {}; }
};

inline constexpr regex::RegexSensor kHc90Sensors[] = {
    {"Sensor01", kHc90Temperature},
    {"Sensor04", kHc90Pressure},
};

struct DuerrHc90Family {
  static constexpr shell::ParserIdentity kRow = {kParserDuerrHc90, IID_IParserDuerrGeneric, u"Quorvane"};
  using Assembly = CTokenAssemblyDuerrHc90;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 60000}, {gcsRecordingTimeout, 120000}, {gcsDateTimeHandling, 3},
      {gcsInitialStage, 3},         {gcsOptionalProperties, 15},   {gcsRecordSections, 1},
      {gcsSampling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kIdsStateNames, kHc90Sensors};
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() { return {}; }
};

}  // namespace kelo::parsers::duerr
