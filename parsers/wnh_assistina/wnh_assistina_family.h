// The family of the W&H Assistina hand-piece care units: the log the
// polling protocol reads, one record without sensors for each finished
// fill or process cycle.
#pragma once

#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/generic_config.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/parser_identity.h"
#include "parsers/wnh_assistina/parser_strings.h"
#include "parsers/wnh_assistina/token_assembly_assistina.h"

namespace kelo::parsers::assistina {

// Date-time handling 3: the protocol's start and end times mark the
// cycle's; a record is made whole in one burst, so the recording time-out
// of two minutes only ends a burst cut short.
struct WnHAssistinaFamily {
  static constexpr shell::ParserIdentity kRow = {kParserWnHAssistina, IID_IParserWnHAssistina, u"Quorvane"};
  using Assembly = CTokenAssemblyAssistina;
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() { return {}; }
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsDateTimeHandling, 3},         {gcsInitialStage, 3}, {gcsConnectedTimeout, 60000},
      {gcsRecordingTimeout, 120000},    {gcsOptionalProperties, 15},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kIdsStateNames, {}};
};

}  // namespace kelo::parsers::assistina
