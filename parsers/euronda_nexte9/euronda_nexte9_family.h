// The family of the Euronda E9 Next steam steriliser read by the E9 Next
// poll: a cycle per run its status messages report, twelve sensors on the
// device's up-time, the device's identity as a table.
#pragma once

#include <cstddef>
#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/euronda_nexte9/next_e9_sensors.h"
#include "parsers/euronda_nexte9/parser_strings.h"
#include "parsers/euronda_nexte9/token_assembly_euronda_nexte9.h"
#include "parsers/framework/generic_config.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"

namespace kelo::parsers::nexte9 {

struct EurondaNextE9Family {
  static constexpr shell::ParserIdentity kRow = {kParserEurondaNextE9, IID_IParserEurondaNextE9, u"Quorvane"};
  using Assembly = CTokenAssemblyEurondaNextE9;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsDateTimeHandling, 4},   {gcsInitialStage, 3}, {gcsConnectedTimeout, 30000}, {gcsRecordingTimeout, 600000},
      {gcsOptionalProperties, 15}, {gcsRecordSections, 1}, {gcsSampling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kIdsStateNames, kSensors};
  // Binary records: no input filter.
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() { return {}; }
  // The cutter keeps at most a record's beginning (its length field is 16
  // bits).
  static constexpr std::size_t kLeftAfterCall = 0xFFFF;
};

}  // namespace kelo::parsers::nexte9
