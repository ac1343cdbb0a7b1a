// The families of the SteelCo DS50 and DRS50 washer printouts: ESC commands
// removed, 0xFE and 0xFF read as blanks, control codes dropped; the DS50's
// printer ends its lines with a VT, which the DRS50's drops.
//
// Both cycles take start and end from the printed dates and times of day;
// the DS50 report has no device id line, so it adds the program, result and
// error code only.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"
#include "parsers/steelco_ds/steelco_printout.h"
#include "parsers/steelco_ds/token_assembly_steelco_drs50.h"
#include "parsers/steelco_ds/token_assembly_steelco_ds50.h"

namespace kelo::parsers::steelco {

struct Ds50Family {
  static constexpr shell::ParserIdentity kRow = {kParserSteelCoDs50, IID_IParserSteelCoDs50, u"SteelCo"};
  using Assembly = CTokenAssemblySteelCoDs50;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 1800000}, {gcsRecordingTimeout, 2700000}, {gcsDateTimeHandling, 3},
      {gcsInitialStage, 3},           {gcsOptionalProperties, 14},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES, {}};
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() { return MakePrinterChain(true); }
};

struct Drs50Family {
  static constexpr shell::ParserIdentity kRow = {kParserSteelCoDrs50, IID_IParserSteelCoDrs50, u"SteelCo"};
  using Assembly = CTokenAssemblySteelCoDrs50;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 1800000}, {gcsRecordingTimeout, 2700000}, {gcsDateTimeHandling, 3},
      {gcsInitialStage, 3},           {gcsOptionalProperties, 15},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES, {}};
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() { return MakePrinterChain(false); }
};

}  // namespace kelo::parsers::steelco
