// The family of Smeg steriliser printouts: the printed "{" is the degree
// sign, control codes are dropped.
//
// A Smeg steriliser cycle takes its start and end from the printed dates and
// times and has program and result; it ends by its time-out, which the result
// and alarm lines shorten.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"
#include "parsers/smeg_smg/token_assembly_smg.h"

namespace kelo::parsers::smeg_smg {

// The input filters' codes.
inline constexpr char kPrintedDegree = '{';
inline constexpr char kDegreeSign = '\xB0';
// Drops 0x7F and the control codes below 0x1F; CR and LF pass.
inline constexpr int kControlsBelowUnitSeparator = 1;

struct SmgFamily {
  static constexpr shell::ParserIdentity kRow = {kParserSmg, IID_IParserSmg, u"Smeg"};
  using Assembly = CTokenAssemblySmg;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 300000}, {gcsDateTimeHandling, 3},
      {gcsInitialStage, 3},          {gcsOptionalProperties, 15},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES, {}};

  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() {
    auto degrees = kelo::corelib::MakeManaged<CParseFilterChange>(kPrintedDegree, kDegreeSign);
    return kelo::corelib::MakeManaged<CParseFilterCtrl>(kControlsBelowUnitSeparator, degrees);
  }
};

}  // namespace kelo::parsers::smeg_smg
