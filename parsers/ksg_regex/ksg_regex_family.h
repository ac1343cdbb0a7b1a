// The family of the printouts of KSG sterilisers: a printout becomes a record
// with start and end from the clock, no sensors.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/ksg_regex/parse_data_ksg.h"
#include "parsers/shell/char_road_parser.h"

namespace kelo::parsers::ksg {

struct KsgFamily {
  static constexpr shell::ParserIdentity kRow = {kParserKsgRegEx, IID_IParserKsgRegEx, u"Quorvane"};
  using ParseData = CParseDataKsg;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 1800000}, {gcsDateTimeHandling, 0},
      {gcsInitialStage, 3},          {gcsOptionalProperties, 7},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES, {}};
};

}  // namespace kelo::parsers::ksg
