// The family of Steelco DataLive logger reports: XML documents, one report
// per cycle, each read whole and recorded with its header values, text
// tables, samples with stage changes, events and consumptions.
#pragma once

#include <cstddef>
#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/generic_config.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"
#include "parsers/steelco_datalive/content_codes.h"
#include "parsers/steelco_datalive/token_assembly_steelco_datalive.h"

namespace kelo::parsers::steelco_datalive {

struct DataLiveFamily {
  static constexpr shell::ParserIdentity kRow = {kParserSteelcoDataLive, IID_IParserSteelcoDataLive, u"Quorvane"};
  using Assembly = CTokenAssemblySteelcoDataLive;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 30000}, {gcsRecordingTimeout, 60000}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
      {gcsOptionalProperties, 15},  {gcsRecordSections, 1},       {gcsSampling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES,
                                                           kSensors};
  // The XML input takes every byte it is given.
  static constexpr std::size_t kLeftAfterCall = 0;
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() { return {}; }
};

}  // namespace kelo::parsers::steelco_datalive
