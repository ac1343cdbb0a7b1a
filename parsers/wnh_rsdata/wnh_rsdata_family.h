// The family of W&H sterilisers that send their cycles as RS data: tagged
// text lines over a serial line, the cycle's report as one HTML line at its
// end. The bytes reach the line assembly unfiltered.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/described_parser.h"
#include "parsers/wnh_rsdata/token_assembly_wh.h"

namespace kelo::parsers::wnh_rsdata {

inline constexpr kelo::parsers::regex::RegexSensor kRecordSensors[] = {
    {kSensors[0].name, kSensors[0].identifier}, {kSensors[1].name, kSensors[1].identifier},
    {kSensors[2].name, kSensors[2].identifier}, {kSensors[3].name, kSensors[3].identifier},
    {kSensors[4].name, kSensors[4].identifier},
};

struct WhRsDataFamily {
  static constexpr shell::ParserIdentity kRow = {kParserWhRsData, IID_IParserWhRsData, u"W&H"};
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 1200000}, {gcsDateTimeHandling, 1},
      {gcsInitialStage, 3},          {gcsOptionalProperties, 15},    {gcsRecordSections, 1},
      {gcsSampling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES,
                                                           kRecordSensors};
  using Assembly = CTokenAssemblyWh;
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters(LONG /*subtype*/) { return {}; }
};

}  // namespace kelo::parsers::wnh_rsdata
