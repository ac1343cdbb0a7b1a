// The family of the Mmm sterilisers' charge documents. One class reads three
// input kinds, chosen by the device variant at every DescribeDevice: the
// bean-encoder XML document (0, and any unknown variant), the serialised
// charge (1) and the Brisel document (2). Each kind has its configuration;
// the device store is always made over the XML kind's.
#pragma once

#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/generic_config.h"
#include "parsers/mmm_xml/mmm_sensors.h"
#include "parsers/mmm_xml/mmm_xml_parser.h"
#include "parsers/mmm_xml/parser_strings.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/parser_identity.h"

namespace kelo::parsers::mmm {

enum MmmInputKind : LONG { kKindXml = 0, kKindSerialised = 1, kKindBrisel = 2 };

// The kinds differ only in the optional record properties: the XML
// document's records leave out the first device-information property.
inline constexpr std::pair<int, int> kXmlValues[] = {
    {gcsConnectedTimeout, 10000}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
    {gcsOptionalProperties, 14},  {gcsRecordSections, 1},   {gcsSampling, 1},
};
inline constexpr std::pair<int, int> kChargeValues[] = {
    {gcsConnectedTimeout, 10000}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
    {gcsOptionalProperties, 15},  {gcsRecordSections, 1},   {gcsSampling, 1},
};

inline constexpr regex::RegexModuleSettings kXmlSettings = {kXmlValues, kIdsStateNames, kXmlSensors};
inline constexpr regex::RegexModuleSettings kSerialisedSettings = {kChargeValues, kIdsStateNames, kChargeSensors};
inline constexpr regex::RegexModuleSettings kBriselSettings = {kChargeValues, kIdsStateNames, kBriselSensors};

struct MmmXmlFamily {
  static constexpr shell::ParserIdentity kRow = {kParserMmmXml, IID_IParserMmmXml, u"Quorvane"};
  using Parser = CMmmXmlParser;
  static constexpr regex::RegexModuleSettings kSettings = kXmlSettings;
};

}  // namespace kelo::parsers::mmm
