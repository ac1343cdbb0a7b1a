// The family of the Euronda Ovo steriliser read from its cycle files: one
// cycle per file that the file transport delivers behind its file line,
// seven sensors stamped as the rows come, the phase texts of the table the
// device model selects.
#pragma once

#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/euronda_ovo/ovo_sensors.h"
#include "parsers/euronda_ovo/parser_strings.h"
#include "parsers/euronda_ovo/token_assembly_euronda_ovo.h"
#include "parsers/framework/generic_config.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/regex_module/com_parser_ext.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"

namespace kelo::parsers::ovo {

struct EurondaOvoFamily {
  static constexpr shell::ParserIdentity kRow = {kParserEurondaOvo, IID_IParserEurondaOvo, u"Quorvane"};
  using Assembly = CTokenAssemblyEurondaOvo;
  // Gives the assembly the device's table selector.
  using Base = CComParserExt;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 10000}, {gcsRecordingTimeout, 60000}, {gcsDateTimeHandling, 3},
      {gcsInitialStage, 3},         {gcsOptionalProperties, 15}, {gcsRecordSections, 1},
      {gcsSampling, 2},             {gcsSampleInterval, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kIdsStateNames, kSensors};
  // The end of a file (EOT) and an end of text end a line as a line feed
  // does.
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() { return kelo::corelib::MakeManaged<CParseFilterChange>("\x03\x04", '\n'); }
};

}  // namespace kelo::parsers::ovo
