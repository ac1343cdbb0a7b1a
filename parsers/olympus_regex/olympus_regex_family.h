// The family of the printouts of Olympus endoscope washer-disinfectors. How
// an Olympus washer printout becomes a record: start and end from the printed
// date and times, no sensors.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/olympus_regex/parse_data_olympus.h"
#include "parsers/shell/char_road_parser.h"

namespace kelo::parsers::olympus {

struct OlympusFamily {
  static constexpr shell::ParserIdentity kRow = {kParserOlympusRegEx, IID_IParserOlympusRegEx, u"Quorvane"};
  using ParseData = CParseDataOlympus;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 1200000}, {gcsDateTimeHandling, 1},
      {gcsInitialStage, 3},          {gcsOptionalProperties, 7},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES, {}};
};

}  // namespace kelo::parsers::olympus
