// The family of the SOAP answers of a Zared machine's DGS web service: one
// record per charge, with the seven sensors of the state answers and the
// lines of the process protocol.
#pragma once

#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/generic_config.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/parser_identity.h"
#include "parsers/zared_xml_dgs/parser_strings.h"
#include "parsers/zared_xml_dgs/zared_dgs_parser.h"
#include "parsers/zared_xml_dgs/zared_dgs_sensors.h"

namespace kelo::parsers::zared_dgs {

// Date-time handling 11: the date and the time of the state answers, given
// apart, mark the cycle's start and end (bit 1 alone marks only explicit
// start and end values here).
struct ZaredDgsFamily {
  static constexpr shell::ParserIdentity kRow = {kParserZaredDgsXml, IID_IParserZaredDgsXml, u"Quorvane"};
  using Parser = CZaredDgsParser;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 60000}, {gcsRecordingTimeout, 1200000}, {gcsDateTimeHandling, 11},
      {gcsInitialStage, 3},         {gcsOptionalProperties, 15},    {gcsRecordSections, 1},
      {gcsSampling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kIdsStateNames, kSensors};
};

}  // namespace kelo::parsers::zared_dgs
