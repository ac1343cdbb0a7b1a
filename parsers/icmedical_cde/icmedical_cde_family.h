// The family of the IC Medical CDE washer's answers to the device module's
// polls; the bytes reach the expressions unchanged.
//
// An IC Medical CDE cycle takes its start from the date line of the actual
// values, has program, result and error code, and five sensors sampled on the
// arrival times of the answers.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/icmedical_cde/token_assembly_icmedical.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"

namespace kelo::parsers::icmedical {

// "Sensor03" is registered but never fed.
inline constexpr kelo::parsers::regex::RegexSensor kSensors[] = {
    {"Sensor01", "{3E6349E0-F4D2-491B-ABE3-9F79798E252F}"},  // chamber temperature
    {"Sensor02", "{3E6349E1-F4D2-491B-ABE3-9F79798E252F}"},  // heating temperature
    {"Sensor03", "{3E6349E2-F4D2-491B-ABE3-9F79798E252F}"},
    {"Sensor04", "{3E6349E3-F4D2-491B-ABE3-9F79798E252F}"},  // conductance of clear water
    {"Sensor05", "{3E6349E4-F4D2-491B-ABE3-9F79798E252F}"},  // conductance after tablet
    {"Sensor06", "{3E6349E5-F4D2-491B-ABE3-9F79798E252F}"},  // conductance after disinfection
};

// The module's own state names, whose state 3 is the running program.
inline constexpr unsigned kStateNamesId = 20390;

struct IcMedicalFamily {
  static constexpr shell::ParserIdentity kRow = {kParserIcMedicalCde, IID_IParserIcMedicalCde, u"IC Medical"};
  using Assembly = CTokenAssemblyIcMedicalCde;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsDateTimeHandling, 1},
      {gcsInitialStage, 3},
      {gcsConnectedTimeout, 10000},
      {gcsRecordingTimeout, 60000},
      {gcsOptionalProperties, 15},
      {gcsRecordSections, 1},
      {gcsSampling, 9},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::icmedical::kStateNamesId,
                                                           kSensors};

  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() { return nullptr; }
};

}  // namespace kelo::parsers::icmedical
