// The family of the maker's own line-oriented cycle log: control codes
// dropped, lines matched by the line-format table, the device subtype
// deciding how UTF-8 text is kept. How a cycle of the maker's line format
// becomes a record: start and end from the printed times, program, result and
// error code, sensors with stages and statistics, samples on the time axis.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/quorvane_regex/token_assembly_quorvane.h"
#include "parsers/regex_module/com_parser_ext.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"

namespace kelo::parsers::quorvane {

// Device subtypes the device module chooses; with kSubtypeRawUtf8 texts keep
// their UTF-8 bytes.
inline constexpr int kSubtypeDefault = 0;
inline constexpr int kSubtypeRawUtf8 = 1;

// Two groups of fourteen: a D line's code names the group, its value
// columns the sensors of the group in order.
inline constexpr std::size_t kSensorsPerGroup = 14;
inline constexpr kelo::parsers::regex::RegexSensor kSensors[] = {
    {"Sensor01", "{E8EF3830-8940-49A0-8CAE-147CA4CE164C}"}, {"Sensor02", "{E8EF3831-8940-49A0-8CAE-147CA4CE164C}"},
    {"Sensor03", "{E8EF3832-8940-49A0-8CAE-147CA4CE164C}"}, {"Sensor04", "{E8EF3833-8940-49A0-8CAE-147CA4CE164C}"},
    {"Sensor05", "{E8EF3834-8940-49A0-8CAE-147CA4CE164C}"}, {"Sensor06", "{E8EF3835-8940-49A0-8CAE-147CA4CE164C}"},
    {"Sensor07", "{E8EF3836-8940-49A0-8CAE-147CA4CE164C}"}, {"Sensor08", "{E8EF3837-8940-49A0-8CAE-147CA4CE164C}"},
    {"Sensor09", "{E8EF3838-8940-49A0-8CAE-147CA4CE164C}"}, {"Sensor10", "{E8EF3839-8940-49A0-8CAE-147CA4CE164C}"},
    {"Sensor11", "{E8EF383A-8940-49A0-8CAE-147CA4CE164C}"}, {"Sensor12", "{E8EF383B-8940-49A0-8CAE-147CA4CE164C}"},
    {"Sensor13", "{E8EF383C-8940-49A0-8CAE-147CA4CE164C}"}, {"Sensor14", "{E8EF383D-8940-49A0-8CAE-147CA4CE164C}"},
    {"Sensor21", "{D2D89960-F44F-4407-A9EF-081528F44849}"}, {"Sensor22", "{D2D89961-F44F-4407-A9EF-081528F44849}"},
    {"Sensor23", "{D2D89962-F44F-4407-A9EF-081528F44849}"}, {"Sensor24", "{D2D89963-F44F-4407-A9EF-081528F44849}"},
    {"Sensor25", "{D2D89964-F44F-4407-A9EF-081528F44849}"}, {"Sensor26", "{D2D89965-F44F-4407-A9EF-081528F44849}"},
    {"Sensor27", "{D2D89966-F44F-4407-A9EF-081528F44849}"}, {"Sensor28", "{D2D89967-F44F-4407-A9EF-081528F44849}"},
    {"Sensor29", "{D2D89968-F44F-4407-A9EF-081528F44849}"}, {"Sensor30", "{D2D89969-F44F-4407-A9EF-081528F44849}"},
    {"Sensor31", "{D2D8996A-F44F-4407-A9EF-081528F44849}"}, {"Sensor32", "{D2D8996B-F44F-4407-A9EF-081528F44849}"},
    {"Sensor33", "{D2D8996C-F44F-4407-A9EF-081528F44849}"}, {"Sensor34", "{D2D8996D-F44F-4407-A9EF-081528F44849}"},
};

// The input filters' codes.
// Drops 0x7F and the control codes below 0x1F; CR and LF pass.
inline constexpr int kControlsBelowUnitSeparator = 1;

struct QuorvaneFamily {
  static constexpr shell::ParserIdentity kRow = {kParserQuorvaneRegEx, IID_IParserQuorvaneRegEx, u"Quorvane"};
  using Base = CComParserExt;
  using Assembly = CTokenAssemblyQuorvane;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 60000}, {gcsRecordingTimeout, 120000}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
      {gcsOptionalProperties, 15},  {gcsRecordSections, 1},        {gcsSampling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES,
                                                           kSensors};

  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() {
    return kelo::corelib::MakeManaged<CParseFilterCtrl>(kControlsBelowUnitSeparator);
  }
};

}  // namespace kelo::parsers::quorvane
