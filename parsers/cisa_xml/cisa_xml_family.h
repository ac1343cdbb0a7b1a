// The family of the XML cycle documents of Cisa sterilisers: one record per
// "process" element, with the chamber temperature and pressure of its
// samples.
#pragma once

#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/cisa_xml/cisa_xml_parser.h"
#include "parsers/framework/generic_config.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/parser_identity.h"

namespace kelo::parsers::cisa_xml {

inline constexpr UINT kIdsStateNames = 1104;

inline constexpr regex::RegexSensor kSensors[] = {
    {"Sensor01", "{A15C65B0-3F50-46C9-B065-77585EF8436A}"},
    {"Sensor02", "{A15C65B1-3F50-46C9-B065-77585EF8436A}"},
};

struct CisaXmlFamily {
  static constexpr shell::ParserIdentity kRow = {kParserCisaXml, IID_IParserCisaXml, u"Quorvane"};
  using Parser = CCisaXmlParser;
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 10000}, {gcsRecordingTimeout, 60000}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
      {gcsOptionalProperties, 15},  {gcsRecordSections, 1},       {gcsSampling, 1},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kIdsStateNames, kSensors};
};

}  // namespace kelo::parsers::cisa_xml
