// The family of the EndoTechnik DryMaster drying cabinet: one line of ";"-
// separated cells per finished drying cycle, read from the files the
// device module fetches. Every line is a whole cycle.
#pragma once

#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/endotechnik_drymaster/parser_strings.h"
#include "parsers/endotechnik_drymaster/token_assembly_drymaster.h"
#include "parsers/framework/generic_config.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"

namespace kelo::parsers::drymaster {

struct DryMasterFamily {
  static constexpr shell::ParserIdentity kRow = {kParserEndoTechnikDryMaster, IID_IParserDryMaster, u"Quorvane"};
  using Assembly = CTokenAssemblyDryMaster;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 60000}, {gcsRecordingTimeout, 120000}, {gcsDateTimeHandling, 1},
      {gcsInitialStage, 3},         {gcsOptionalProperties, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kIdsStateNames};
  // Text lines as the files hold them.
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() { return {}; }
};

}  // namespace kelo::parsers::drymaster
