// The family of SciCan Hydrim printouts: control codes are dropped and the
// OEM text is read as ANSI.
//
// A SciCan Hydrim cycle takes its start from the printed date-time and its
// end from the printed duration, and has a program.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/input_filters/parse_filter_ascii.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/scican_regex/token_assembly_scican.h"
#include "parsers/shell/token_road_parser.h"

namespace kelo::parsers::scican {

struct SciCanFamily {
  static constexpr shell::ParserIdentity kRow = {kParserSciCanRegEx, IID_IParserSciCanRegEx, u"SciCan"};
  using Assembly = CTokenAssemblySciCan;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 1200000}, {gcsDateTimeHandling, 3},
      {gcsInitialStage, 3},          {gcsOptionalProperties, 7},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES, {}};

  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() {
    return kelo::corelib::MakeManaged<CParseFilterAscii>(kelo::corelib::MakeManaged<CParseFilterCtrl>(0));
  }
};

}  // namespace kelo::parsers::scican
