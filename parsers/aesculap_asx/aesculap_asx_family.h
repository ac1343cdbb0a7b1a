// The family of Aesculap Sterimax printouts: CR is dropped (lines end at LF),
// control codes too, and the OEM text is read as ANSI.
//
// An Aesculap Sterimax cycle takes its start and end from the printed times
// and has a program.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/aesculap_asx/token_assembly_asx.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/input_filters/parse_filter_ascii.h"
#include "parsers/input_filters/parse_filter_remove.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"

namespace kelo::parsers::asx {

struct AsxFamily {
  static constexpr shell::ParserIdentity kRow = {kParserAsx, IID_IParserAsx, u"Aesculap"};
  using Assembly = CTokenAssemblyAsx;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 1200000}, {gcsDateTimeHandling, 1},
      {gcsInitialStage, 3},          {gcsOptionalProperties, 7},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES, {}};

  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() {
    auto carriage_returns = kelo::corelib::MakeManaged<CParseFilterRemove>('\r');
    auto controls = kelo::corelib::MakeManaged<CParseFilterCtrl>(0, carriage_returns);
    return kelo::corelib::MakeManaged<CParseFilterAscii>(controls);
  }
};

}  // namespace kelo::parsers::asx
