// The family of Tuttnauer Edge cycle printouts: UTF-8 text with tabs made
// blanks and control characters dropped, cut into lines and matched by the
// Edge expression table.
//
// An Edge printout becomes a record with device id, cycle counter, program
// and result; sensors, stages and statistics; samples on the device's
// printed elapsed time.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parse_filter_utf8.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"
#include "parsers/tuttnauer_edge/token_assembly_tuttnauer_edge.h"

namespace kelo::parsers::edge {

// In registration order; Sensor01 is the chamber temperature column of the
// printout, Sensor02 to Sensor04 the first column by its unit.
inline constexpr kelo::parsers::regex::RegexSensor kSensors[] = {
    {"Sensor01", "{996D3B00-B81E-487A-848E-C61E51BFC2B1}"},
    {"Sensor02", "{996D3B01-B81E-487A-848E-C61E51BFC2B1}"},
    {"Sensor03", "{996D3B02-B81E-487A-848E-C61E51BFC2B1}"},
    {"Sensor04", "{996D3B03-B81E-487A-848E-C61E51BFC2B1}"},
};

// Drops 0x7F and the control codes below 0x1F; CR and LF pass.
inline constexpr int kControlsBelowUnitSeparator = 1;

struct EdgeFamily {
  static constexpr shell::ParserIdentity kRow = {kParserTuttnauerEdge, IID_IParserTue, u"Quorvane"};
  using Assembly = CTokenAssemblyTuttnauerEdge;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 60000}, {gcsRecordingTimeout, 1200000}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
      {gcsOptionalProperties, 15},  {gcsRecordSections, 1},         {gcsSampling, 1},
  };
  // Every setting answers by its key, as the settings' overrides do.
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES,
                                                           kSensors, true};
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() {
    auto utf8 = kelo::corelib::MakeManaged<CParseFilterUtf8Ext2>();
    auto tabs = kelo::corelib::MakeManaged<CParseFilterChange>('\t', ' ', utf8);
    return kelo::corelib::MakeManaged<CParseFilterCtrl>(kControlsBelowUnitSeparator, tabs);
  }
};

}  // namespace kelo::parsers::edge
