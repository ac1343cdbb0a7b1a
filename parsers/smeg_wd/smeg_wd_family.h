// The family of Smeg washer-disinfector reports: printer escape sequences are
// dropped, 0xFE and 0xFF read as blanks, VT starts a line, control codes are
// dropped.
//
// A Smeg washer-disinfector cycle takes its start and end from the printed
// dates and times and has program and result.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/input_filters/parse_filter_esc.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"
#include "parsers/smeg_wd/token_assembly_smeg_wd.h"

namespace kelo::parsers::smeg_wd {

// The input filters' codes.
// Drops 0x7F and the control codes below 0x1F; CR and LF pass.
inline constexpr int kControlsBelowUnitSeparator = 1;

struct SmegWdFamily {
  static constexpr shell::ParserIdentity kRow = {kParserSmegWd, IID_IParserSmegWd, u"Smeg"};
  using Assembly = CTokenAssemblySmegWd;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 3660000}, {gcsDateTimeHandling, 3},
      {gcsInitialStage, 3},          {gcsOptionalProperties, 15},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES, {}};

  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() {
    auto escapes = kelo::corelib::MakeManaged<CParseFilterEsc>(0);
    auto blanks = kelo::corelib::MakeManaged<CParseFilterChange>("\xFE\xFF", ' ', escapes);
    auto line_ends = kelo::corelib::MakeManaged<CParseFilterChange>('\v', '\n', blanks);
    return kelo::corelib::MakeManaged<CParseFilterCtrl>(kControlsBelowUnitSeparator, line_ends);
  }
};

}  // namespace kelo::parsers::smeg_wd
