// The families of the Getinge printouts.
//
// Washer-disinfector: start and end from the printed values, samples placed
// by their time, stages and sensors; describing the device chooses its road
// (getinge_wd_parser.h).
//
// GeDe steriliser, on the character road: framed by the marker, no sensors.
//
// Pacs steriliser: ESC commands removed, control codes dropped, the OEM text
// read as ANSI. A cycle takes its start from the printed date and process
// start, has program, result and error code, its stages by name, and samples
// on the printed process times; the device subtype, handed to the handler
// when the device is described, says whether every sample line is kept as
// text.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/getinge_regex/getinge_sensors.h"
#include "parsers/getinge_regex/getinge_wd_parser.h"
#include "parsers/getinge_regex/parse_data_getinge_gede.h"
#include "parsers/getinge_regex/token_assembly_pacs.h"
#include "parsers/input_filters/parse_filter_ascii.h"
#include "parsers/input_filters/parse_filter_esc.h"
#include "parsers/regex_module/com_parser_ext.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"

namespace kelo::parsers::getinge {

// Drops 0x7F and the control codes below 0x1F; CR and LF pass.
inline constexpr int kControlsBelowUnitSeparator = 1;

// The printer's stream as the Pacs and the washer's printer subtype send it:
// the escape sequences go first, then the control codes, then the OEM
// characters become ANSI ones.
inline kelo::corelib::CManagedObjectPtr<CParseFilter> PrinterFilters() {
  auto escapes = kelo::corelib::MakeManaged<CParseFilterEsc>(0);
  auto controls = kelo::corelib::MakeManaged<CParseFilterCtrl>(kControlsBelowUnitSeparator, escapes);
  return kelo::corelib::MakeManaged<CParseFilterAscii>(controls);
}

struct WdFamily {
  static constexpr shell::ParserIdentity kRow = {kParserGetingeRegExWd, IID_IParserGetingeRegEx, u"Getinge"};
  using Parser = CGetingeWdParser;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 180000}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
      {gcsOptionalProperties, 15},   {gcsRecordSections, 1},        {gcsSampling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES,
                                                           kWdSensors};
};

struct GeDeFamily {
  static constexpr shell::ParserIdentity kRow = {kParserGetingeRegExGeDe, IID_IParserGetingeRegEx, u"Getinge"};
  using ParseData = CParseDataGetingeGeDe;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 600000}, {gcsDateTimeHandling, 1},
      {gcsInitialStage, 3},          {gcsOptionalProperties, 13},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES, {}};
};

struct PacsFamily {
  static constexpr shell::ParserIdentity kRow = {kParserGetingeRegExPacs, IID_IParserGetingeRegEx, u"Getinge"};
  using Base = CComParserExt;
  using Assembly = CTokenAssemblyPacs;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 60000}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
      {gcsOptionalProperties, 15},   {gcsRecordSections, 1},       {gcsSampling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kPacsStateNames, kPacsSensors};
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() { return PrinterFilters(); }
};

}  // namespace kelo::parsers::getinge
