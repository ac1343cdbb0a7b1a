// The family of Vavevovizu disinfectors, whose web interface the protocol
// polls: device information, the last cycle, its critical parameters and
// its parametric data, each answer a JSON document of its own. The parser
// installs nothing: the device's certification authority is the socket
// transport's trust file for the device.
#pragma once

#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/token_road_parser.h"
#include "parsers/vavevovizu_generic/token_assembly_vavevovizu.h"

namespace kelo::parsers::vavevovizu {

inline constexpr regex::RegexSensor kRecordSensors[] = {
    {"Sensor01", "{ECC287A0-033F-41E8-ACD2-866957FA27BE}"},  // temperature
    {"Sensor02", "{ECC287A1-033F-41E8-ACD2-866957FA27BE}"},  // dosage
};

struct VavevovizuFamily {
  static constexpr shell::ParserIdentity kRow = {kParserVavevovizuGeneric, IID_IParserVavevovizuGeneric, u"Quorvane"};
  using Assembly = CTokenAssemblyVavevovizu;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 60000}, {gcsRecordingTimeout, 1200000}, {gcsDateTimeHandling, 3}, {gcsInitialStage, 3},
      {gcsOptionalProperties, 11},  {gcsRecordSections, 1},         {gcsSampling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES,
                                                           kRecordSensors};
  // The JSON reader takes every byte it is given.
  static constexpr std::size_t kLeftAfterCall = 0;
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() { return {}; }
};

}  // namespace kelo::parsers::vavevovizu
