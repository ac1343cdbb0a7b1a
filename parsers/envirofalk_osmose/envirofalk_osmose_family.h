// The family of the EnviroFalk reverse-osmosis unit read by the EnviroFalk
// poll over Modbus TCP: seven sensors sampled once a polling pass, a record
// bounded to a day's passes.
#pragma once

#include <cstddef>
#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/envirofalk_osmose/envirofalk_sensors.h"
#include "parsers/envirofalk_osmose/parser_strings.h"
#include "parsers/envirofalk_osmose/token_assembly_envirofalk_osmose.h"
#include "parsers/framework/generic_config.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"

namespace kelo::parsers::envirofalk {

struct EnviroFalkOsmoseFamily {
  static constexpr shell::ParserIdentity kRow = {kParserEnviroFalkOsmose, IID_IParserOsmoseEnviroFalk, u"Quorvane"};
  using Assembly = CTokenAssemblyEnviroFalkOsmose;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 240000}, {gcsRecordingTimeout, 120000}, {gcsDateTimeHandling, 2},
      {gcsInitialStage, 3},          {gcsRecordSections, 1},        {gcsSampling, 1},
      {gcsRequestHandling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kIdsStateNames, kSensors};
  // Binary records: no input filter.
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() { return {}; }
  // The cutter keeps at most a record's beginning (its length field is 16
  // bits).
  static constexpr std::size_t kLeftAfterCall = 0xFFFF;
};

}  // namespace kelo::parsers::envirofalk
