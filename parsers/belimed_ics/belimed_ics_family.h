// The family of the Belimed washers' ICS export files, fed by the file
// transport with a marker line ahead of each file. The device subtype
// chooses the input (1: UTF-8 text read as ANSI; any other: control codes
// dropped) and the curve files' sensor layout (0: layout A, any other B).
//
// An ICS cycle takes its start and end from the summary file, has program,
// result and error code, and ten sensors sampled on the curve file's times.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/belimed_ics/token_assembly_ics.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parse_filter_utf8.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/described_parser.h"

namespace kelo::parsers::belimed_ics {

// Files in UTF-8; every other subtype's are single-byte text.
inline constexpr int kSubtypeUtf8 = 1;
// The sensor layout of the curve files: subtype 0 is layout A, any other B.
inline constexpr int kSubtypeLayoutA = 0;

// In registration order.
inline constexpr kelo::parsers::regex::RegexSensor kSensors[] = {
    {"Sensor01", "{1E887550-2980-493E-A46C-F701387FAA0A}"}, {"Sensor02", "{1E887551-2980-493E-A46C-F701387FAA0A}"},
    {"Sensor03", "{1E887552-2980-493E-A46C-F701387FAA0A}"}, {"Sensor04", "{1E887553-2980-493E-A46C-F701387FAA0A}"},
    {"Sensor05", "{1E887554-2980-493E-A46C-F701387FAA0A}"}, {"Sensor06", "{1E887555-2980-493E-A46C-F701387FAA0A}"},
    {"Sensor07", "{1E887556-2980-493E-A46C-F701387FAA0A}"}, {"Sensor08", "{1E887557-2980-493E-A46C-F701387FAA0A}"},
    {"Sensor09", "{1E887558-2980-493E-A46C-F701387FAA0A}"}, {"Sensor0A", "{1E887559-2980-493E-A46C-F701387FAA0A}"},
};

// Drops 0x7F and the control codes below 0x1F; CR and LF pass.
inline constexpr int kControlsBelowUnitSeparator = 1;

struct IcsFamily {
  static constexpr shell::ParserIdentity kRow = {kParserIcs, IID_IParserIcs, u"Belimed"};
  using Assembly = CTokenAssemblyIcs;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 300000}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
      {gcsOptionalProperties, 15},   {gcsRecordSections, 1},         {gcsSampling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES,
                                                           kSensors};
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters(LONG subtype) {
    if (subtype == kSubtypeUtf8) return kelo::corelib::MakeManaged<CParseFilterUtf8Ext2>();
    return kelo::corelib::MakeManaged<CParseFilterCtrl>(kControlsBelowUnitSeparator);
  }
};

}  // namespace kelo::parsers::belimed_ics
