// The family of the Zared washer-disinfectors' web interfaces, and of the
// W&H Teon with a Zared XKM module: one parser class for every Zared model
// family, which reads the family from the device's subtype. The XKM family
// (subtype 0, any number not of another family, or none) reads the XKM
// data-set blocks; its configuration, CConfigZaredXkm, is the settings
// below with the eight sensors of the XKM records. The device store is
// made over it whatever the family.
#pragma once

#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/generic_config.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/parser_identity.h"
#include "parsers/zared_xkm/xkm_sensors.h"
#include "parsers/zared_xkm/zared_xkm_parser.h"

namespace kelo::parsers::zared_xkm {

inline constexpr UINT kIdsStateNames = 1104;

// CConfigZared862x: its records carry no sensors, stages or statistics.
inline constexpr std::pair<int, int> k862xSettingValues[] = {
    {gcsConnectedTimeout, 60000}, {gcsRecordingTimeout, 1200000}, {gcsDateTimeHandling, 3},
    {gcsInitialStage, 3},         {gcsOptionalProperties, 15},    {gcsRecordingFlags, 1},
};
inline constexpr regex::RegexModuleSettings k862xSettings = {k862xSettingValues, kIdsStateNames, {}};

struct ZaredXkmFamily {
  static constexpr shell::ParserIdentity kRow = {kParserZaredXkm, IID_IParserXkm, u"Quorvane"};
  using Parser = CZaredXkmParser;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 60000}, {gcsRecordingTimeout, 1200000}, {gcsDateTimeHandling, 3},
      {gcsInitialStage, 3},         {gcsOptionalProperties, 15},    {gcsRecordSections, 1},
      {gcsSampling, 1},             {gcsRecordingFlags, 1},
  };
  // CConfigZaredXkm.
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kIdsStateNames, kSensors};
};

}  // namespace kelo::parsers::zared_xkm
