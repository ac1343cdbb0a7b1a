// The family of the history documents of Cantel EndoStore cabinets: one
// record per document, no sensors, the document's tables as text.
#pragma once

#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/cantel_endostore/parse_data_cantel_endostore.h"
#include "parsers/cantel_endostore/parser_strings.h"
#include "parsers/framework/generic_config.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/parser_identity.h"

namespace kelo::parsers::cantel {

struct CantelEndoStoreFamily {
  static constexpr shell::ParserIdentity kRow = {kParserCantelEndoStore, IID_IParserCantelEndoStore, u"Quorvane"};
  using ParseData = CParseDataCantelEndoStore;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 60000}, {gcsRecordingTimeout, 120000}, {gcsDateTimeHandling, 1},
      {gcsInitialStage, 3},         {gcsOptionalProperties, 15},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kIdsStateNames, {}};
};

}  // namespace kelo::parsers::cantel
