// The family of the DAC Universal (Touch) text logs; a NUL byte ends a line
// as a CR does.
//
// A DAC Universal touch text cycle takes its start and end from the log's
// dates and times and has program, result and error code; the record has no
// sensors.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"
#include "parsers/sirona_dactouchtext/token_assembly_dac_touch_text.h"

namespace kelo::parsers::dac_touch_text {

struct DacTouchTextFamily {
  static constexpr shell::ParserIdentity kRow = {kParserSironaDacTouchText, IID_IParserSironaDacTouchText, u"Sirona"};
  using Assembly = CTokenAssemblySironaDacTouchText;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 1200000}, {gcsDateTimeHandling, 1},
      {gcsInitialStage, 3},          {gcsOptionalProperties, 15},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES, {}};

  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() { return kelo::corelib::MakeManaged<CParseFilterChange>('\0', '\r'); }
};

}  // namespace kelo::parsers::dac_touch_text
