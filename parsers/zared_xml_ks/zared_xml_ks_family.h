// The family of the XML documents of Zared KS washer-disinfectors (and the
// W&H washers that serve the same documents): device information, curve
// pages and the protocol of each cycle, one record per cycle.
#pragma once

#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/generic_config.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/parser_identity.h"
#include "parsers/zared_xml_ks/ks_channels.h"
#include "parsers/zared_xml_ks/zared_ks_xml_parser.h"

namespace kelo::parsers::zared_ks {

inline constexpr UINT kIdsStateNames = 1104;

struct ZaredKsXmlFamily {
  static constexpr shell::ParserIdentity kRow = {kParserZaredKsXml, IID_IParserZaredKsXml, u"Quorvane"};
  using Parser = CZaredKsXmlParser;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 60000}, {gcsRecordingTimeout, 1200000}, {gcsDateTimeHandling, 3},
      {gcsInitialStage, 3},         {gcsOptionalProperties, 15},    {gcsRecordSections, 1},
      {gcsSampling, 1},             {gcsRecordingFlags, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kIdsStateNames, kSensors};
};

}  // namespace kelo::parsers::zared_ks
