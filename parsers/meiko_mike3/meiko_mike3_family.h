// The family of the Meiko Mike3 washer controls: the records the Mike3
// protocol hands on, one record per program run with six sensors placed by
// the records' up-time.
#pragma once

#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/generic_config.h"
#include "parsers/meiko_mike3/meiko_mike3_sensors.h"
#include "parsers/meiko_mike3/parse_data_meiko.h"
#include "parsers/meiko_mike3/parser_strings.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/parser_identity.h"

namespace kelo::parsers::mike3 {

// No date-time handling: the up-time places the samples; ten seconds
// connected and a minute recording without a token.
struct MeikoMike3Family {
  static constexpr shell::ParserIdentity kRow = {kParserMeikoMike3, IID_IParserMeikoMike3, u"Quorvane"};
  using ParseData = CParseDataMeiko;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 10000}, {gcsRecordingTimeout, 60000}, {gcsDateTimeHandling, 0}, {gcsInitialStage, 3},
      {gcsOptionalProperties, 4},   {gcsRecordSections, 1},       {gcsSampling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kIdsStateNames, kRegisteredSensors};
};

}  // namespace kelo::parsers::mike3
