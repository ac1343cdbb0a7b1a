// The family of AtOs AWD printouts. What the printer gets between DC1 and CR
// is its own and becomes one "~"; the OEM blank, degree sign and rule
// character are read as ANSI.
//
// An AtOs AWD cycle takes its start and end from the printed date-times, has
// program, result and error code, and the two sensors of the device module;
// it ends at the latest 54 minutes after its last line.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/atos_awd/token_assembly_atos_awd.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/input_filters/parse_filter_sequence.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"

namespace kelo::parsers::atos_awd {

// The printout feeds no sensor; the record holds them for the device module.
inline constexpr kelo::parsers::regex::RegexSensor kSensors[] = {
    {"Sensor01", "{F4F3C770-D1D7-4FE2-9B41-ABBE1B50F5B7}"},
    {"Sensor02", "{F4F3C771-D1D7-4FE2-9B41-ABBE1B50F5B7}"},
};

// The input filters' codes.
inline constexpr char kDc1 = 0x11;

struct AtOsAwdFamily {
  static constexpr shell::ParserIdentity kRow = {kParserAtOsAwd, IID_IParserAtOsAwd, u"AtOs"};
  using Assembly = CTokenAssemblyAtOsAwd;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 3240000}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
      {gcsOptionalProperties, 15},   {gcsRecordSections, 1},         {gcsSampling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES,
                                                           kSensors};

  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() {
    // In the order a byte passes them (the innermost first).
    auto printer_commands = kelo::corelib::MakeManaged<CParseFilterSequence>(kDc1, '\r', '~');
    auto blanks = kelo::corelib::MakeManaged<CParseFilterChange>('\xFF', ' ', printer_commands);
    auto degrees = kelo::corelib::MakeManaged<CParseFilterChange>('\xF8', '\xB0', blanks);
    auto rules = kelo::corelib::MakeManaged<CParseFilterChange>('\xC4', '.', degrees);
    return rules;
  }
};

}  // namespace kelo::parsers::atos_awd
