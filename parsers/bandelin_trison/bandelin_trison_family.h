// The family of the Bandelin Trison process log, whose NUL bytes end lines.
//
// A Bandelin Trison process takes its start and end from the logged dates and
// times and has a program and a result.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/bandelin_trison/token_assembly_bandelin.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"

namespace kelo::parsers::bandelin {

struct BandelinFamily {
  static constexpr shell::ParserIdentity kRow = {kParserBandelinTrison, IID_IParserBandelinTrison, u"Bandelin"};
  using Assembly = CTokenAssemblyBandelinTrison;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 600000}, {gcsDateTimeHandling, 1},
      {gcsInitialStage, 3},          {gcsOptionalProperties, 12},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES, {}};

  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() { return kelo::corelib::MakeManaged<CParseFilterChange>('\0', '\r'); }
};

}  // namespace kelo::parsers::bandelin
