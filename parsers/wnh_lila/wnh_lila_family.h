// The family of the HTML cycle reports of W&H Lisa and Lara sterilisers:
// one record per report, with the sensors of chamber temperature and
// pressure (three more are registered for the device's own sensor list).
#pragma once

#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/generic_config.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/parser_identity.h"
#include "parsers/wnh_lila/wnh_lila_parser.h"

namespace kelo::parsers::wnh_lila {

inline constexpr UINT kIdsStateNames = 1104;

inline constexpr regex::RegexSensor kSensors[] = {
    {"Sensor01", "{990469F0-1605-46B0-9EDC-740154A15517}"}, {"Sensor02", "{990469F1-1605-46B0-9EDC-740154A15517}"},
    {"Sensor03", "{990469F2-1605-46B0-9EDC-740154A15517}"}, {"Sensor04", "{990469F3-1605-46B0-9EDC-740154A15517}"},
    {"Sensor05", "{990469F4-1605-46B0-9EDC-740154A15517}"},
};

struct WnHLiLaFamily {
  static constexpr shell::ParserIdentity kRow = {kParserWnHLiLa, IID_IParserWnHLiLa, u"Quorvane"};
  using Parser = CWnHLiLaParser;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 10000}, {gcsRecordingTimeout, 60000}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
      {gcsOptionalProperties, 15},  {gcsRecordSections, 1},       {gcsSampling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kIdsStateNames, kSensors};
};

}  // namespace kelo::parsers::wnh_lila
