// The family of Faro receipt printouts: the receipt printer's codes and the
// remaining control codes are removed before the lines are matched.
//
// A Faro cycle takes its start and end from the printed dates and times and
// has program and result.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/faro_regex/faro_expressions.h"
#include "parsers/faro_regex/token_assembly_faro_regex.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/input_filters/parse_filter_printer.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"

namespace kelo::parsers::faro {

// The input filters' codes.
// Drops 0x7F and the control codes below 0x1F; CR and LF pass.
inline constexpr int kControlsBelowUnitSeparator = 1;

struct FaroRegExFamily {
  static constexpr shell::ParserIdentity kRow = {kParserFaroRegEx, IID_IParserFax, u"Faro"};
  using Assembly = CTokenAssemblyFaroRegEx;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 1800000}, {gcsRecordingTimeout, 1800000}, {gcsDateTimeHandling, 3},
      {gcsInitialStage, 3},           {gcsOptionalProperties, 7},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES, {}};

  // The printer filter holds text back until its code completes.
  static constexpr std::size_t kInputGrowth = 1;
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() {
    auto printer = kelo::corelib::MakeManaged<CParseFilterPrinter>();
    kelo::parsers::faro::AddPrinterCodes(*printer);
    return kelo::corelib::MakeManaged<CParseFilterCtrl>(kControlsBelowUnitSeparator, printer);
  }
};

}  // namespace kelo::parsers::faro
