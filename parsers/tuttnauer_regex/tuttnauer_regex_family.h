// The family of the Tuttnauer cycle report: 0x12 ends a line, control codes
// are dropped and the OEM text read as ANSI before the lines are matched.
//
// A Tuttnauer report's cycle takes its start and end from the printed date-
// times, has program, result and error code, and a host request ends it.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/input_filters/parse_filter_ascii.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"
#include "parsers/tuttnauer_regex/token_assembly_tuttnauer.h"

namespace kelo::parsers::tuttnauer {

// The input filters' codes.
// The printer's line end besides CR and LF.
inline constexpr char kDeviceLineEnd = 0x12;

struct TuttnauerFamily {
  static constexpr shell::ParserIdentity kRow = {kParserTuttnauerRegEx, IID_IParserTuttnauerRegEx, u"Tuttnauer"};
  using Assembly = CTokenAssemblyTuttnauer;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 3600000}, {gcsDateTimeHandling, 3},
      {gcsInitialStage, 3},          {gcsOptionalProperties, 31},    {gcsRequestHandling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES, {}};

  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() {
    auto line_ends = kelo::corelib::MakeManaged<CParseFilterChange>(kDeviceLineEnd, '\n');
    auto controls = kelo::corelib::MakeManaged<CParseFilterCtrl>(0, line_ends);
    return kelo::corelib::MakeManaged<CParseFilterAscii>(controls);
  }
};

}  // namespace kelo::parsers::tuttnauer
