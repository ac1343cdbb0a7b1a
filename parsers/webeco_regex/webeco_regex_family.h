// The family of the printouts of Webeco sterilisers. How a Webeco printout
// becomes a record: start and end from the printed date and times, the
// duration counted, no sensors.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/shell/char_road_parser.h"
#include "parsers/webeco_regex/parse_data_webeco.h"
#include "platform/com/module_resources.h"

namespace kelo::parsers::webeco {

inline constexpr kelo::com::StringEntry kOwnTexts[] = {{5000, u"PID"}};

struct WebecoFamily {
  static constexpr shell::ParserIdentity kRow = {kParserWebecoRegEx, IID_IParserWebecoRegEx, u"Quorvane"};
  using ParseData = CParseDataWebeco;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 2400000}, {gcsDateTimeHandling, 3},
      {gcsInitialStage, 3},          {gcsOptionalProperties, 7},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES, {}};
};

}  // namespace kelo::parsers::webeco
