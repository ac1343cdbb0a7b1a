// The family of the Sirona DAC Mk4 hand-piece units: the reports the
// polling protocol exchanges, one record per cycle with three sensors.
#pragma once

#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/generic_config.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/parser_identity.h"
#include "parsers/sirona_dac_mk4/dac_mk4_sensors.h"
#include "parsers/sirona_dac_mk4/parser_strings.h"
#include "parsers/sirona_dac_mk4/token_assembly_dac_mk4.h"

namespace kelo::parsers::dac_mk4 {

// Date-time handling 3: the device's times mark the cycle and place its
// samples; a minute without a token ends a state.
struct SironaDacMk4Family {
  static constexpr shell::ParserIdentity kRow = {kParserSironaDacMk4, IID_IParserSironaDacMk4, u"Quorvane"};
  using Assembly = CTokenAssemblyDacMk4;
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() { return {}; }
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsDateTimeHandling, 3},     {gcsInitialStage, 3},  {gcsConnectedTimeout, 60000}, {gcsRecordingTimeout, 60000},
      {gcsOptionalProperties, 15},  {gcsRecordSections, 3}, {gcsSampling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kIdsStateNames, kSensors};
};

}  // namespace kelo::parsers::dac_mk4
