// The family of the documents of a Zared washer-disinfector's documentation
// interface: machine data and the machine's protocol, one record per cycle
// with its A0 value.
#pragma once

#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/generic_config.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/parser_identity.h"
#include "parsers/zared_xml/parser_strings.h"
#include "parsers/zared_xml/zared_xml_parser.h"
#include "parsers/zared_xml/zared_xml_sensors.h"

namespace kelo::parsers::zared_xml {

// The A0 value over the record's entry "CalculatedValue01", fed by the
// sensor the device names.
class CZaredXmlConfig final : public CRegexModuleConfig {
 public:
  explicit CZaredXmlConfig(CComParser* parser);
  bool RegisterCalculatedValues(CStoreCalculatedValues* values) override;
};

// Date-time handling 11: the date, time and date-time values the documents
// carry mark the cycle's start and end (bit 1 alone marks only explicit
// start and end values; bit 8 lets a date of its own count, as the
// protocol gives its date and time apart).
struct ZaredXmlFamily {
  static constexpr shell::ParserIdentity kRow = {kParserZaredXml, IID_IParserZaredXml, u"Quorvane"};
  using Parser = CZaredXmlParser;
  using Config = CZaredXmlConfig;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 10000}, {gcsRecordingTimeout, 60000}, {gcsDateTimeHandling, 11},
      {gcsInitialStage, 3},         {gcsOptionalProperties, 15},  {gcsRecordSections, 3},
      {gcsSampling, 1},             {gcsExtraSections, 6},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kIdsStateNames, kSensors};
};

}  // namespace kelo::parsers::zared_xml
