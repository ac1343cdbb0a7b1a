// The family of Jumo controllers and recorders read by the Jumo poll: a
// cycle per run of the program-running input, six analog inputs sampled on
// the poll's up-time, the result from the alarm inputs.
#pragma once

#include <cstddef>
#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/generic_config.h"
#include "parsers/jumo_generic/jumo_sensors.h"
#include "parsers/jumo_generic/parse_data_jumo.h"
#include "parsers/jumo_generic/parser_strings.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/parser_identity.h"

namespace kelo::parsers::jumo {

struct JumoGenericFamily {
  static constexpr shell::ParserIdentity kRow = {kParserJumoGeneric, IID_IParserJumoGeneric, u"Quorvane"};
  using ParseData = CParseDataJumo;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 10000}, {gcsRecordingTimeout, 60000}, {gcsDateTimeHandling, 0},
      {gcsInitialStage, 3},         {gcsOptionalProperties, 3},   {gcsRecordSections, 1},
      {gcsSampling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kIdsStateNames, kSensors};
  // The parse data keeps at most a record's beginning (its length field is
  // 16 bits).
  static constexpr std::size_t kLeftAfterCall = 0xFFFF;
};

}  // namespace kelo::parsers::jumo
