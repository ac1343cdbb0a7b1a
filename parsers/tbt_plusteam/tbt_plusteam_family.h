// The family of TBT Medical PlusTeam printouts; the bytes reach the lines as
// they come.
//
// A TBT PlusTeam cycle takes its start from the printed date, has result and
// error code, and two sensors sampled on the printed times of day.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"
#include "parsers/tbt_plusteam/token_assembly_tbt.h"

namespace kelo::parsers::tbt {

inline constexpr kelo::parsers::regex::RegexSensor kSensors[] = {
    {"Sensor01", "{EA00E5C0-1C1B-42C9-BD30-BA8B4A6C0474}"},  // the first decimal number, in tenths
    {"Sensor02", "{EA00E5C1-1C1B-42C9-BD30-BA8B4A6C0474}"},  // the last number
};

struct TbtFamily {
  static constexpr shell::ParserIdentity kRow = {kParserTbtPlusTeam, IID_IParserTbtPlusTeam, u"TBT Medical"};
  using Assembly = CTokenAssemblyTbtPlusTeam;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 600000}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
      {gcsOptionalProperties, 14},   {gcsRecordSections, 1},        {gcsSampling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES,
                                                           kSensors};

  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() { return nullptr; }
};

}  // namespace kelo::parsers::tbt
