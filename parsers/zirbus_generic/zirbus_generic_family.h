// The family of the Zirbus sterilisers: the process log, one line per
// measuring point (token_assembly_zirbus.h), read as OEM text shown in
// ANSI with the control codes other than CR and LF dropped. A cycle per
// cycle number, four sensors, the stages and alarms of the log.
#pragma once

#include <cstddef>
#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/input_filters/parse_filter_ascii.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"
#include "parsers/zirbus_generic/token_assembly_zirbus.h"

namespace kelo::parsers::zirbus {

// In registration order.
inline constexpr regex::RegexSensor kSensors[] = {
    {"Sensor01", kSensor01}, {"Sensor02", kSensor02}, {"Sensor03", kSensor03}, {"Sensor04", kSensor04}};

// CR and LF pass; every other control code is dropped.
inline constexpr int kControlsDropped = 0;

struct ZirbusGenericFamily {
  static constexpr shell::ParserIdentity kRow = {kParserZirbusGeneric, IID_IParserZirbusGeneric, u"Quorvane"};
  using Assembly = CTokenAssemblyZirbusGeneric;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, kRecordingTimeoutMs}, {gcsDateTimeHandling, 1},
      {gcsInitialStage, 3},          {gcsOptionalProperties, 15},                {gcsRecordSections, 1},
      {gcsSampling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES,
                                                           kSensors};
  // What a call leaves buffered: at most a line's beginning.
  static constexpr std::size_t kLeftAfterCall = kMaxLineBytes;
  // The OEM bytes become ANSI first; the control codes go after.
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() {
    return kelo::corelib::MakeManaged<CParseFilterCtrl>(kControlsDropped, kelo::corelib::MakeManaged<CParseFilterAscii>());
  }
};

}  // namespace kelo::parsers::zirbus
