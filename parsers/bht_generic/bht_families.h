// The three families of BHT washer-disinfectors: the protocol text of the
// BHT-INNOVA machines (Generic) and of the older machines (Ancient), through
// the OEM-to-ANSI and control-character filters, and the XML cycle
// documents.
#pragma once

#include <utility>

#include "platform/contracts/parser_ids.h"
#include "parsers/bht_generic/bht_xml_parser.h"
#include "parsers/bht_generic/parse_data_bht_xml.h"
#include "parsers/bht_generic/token_assembly_bht.h"
#include "parsers/framework/generic_config.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/input_filters/parse_filter_ascii.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/described_parser.h"

namespace kelo::parsers::bht {

// Ids of the newline-separated state names in the module's string table; both need an entry there
// in each language.
inline constexpr UINT kIdsTextStateNames = 1104;
inline constexpr UINT kIdsXmlStateNames = 1105;

// Every control character but CR and LF goes.
inline constexpr int kAnyControl = 0;

// Name and identifier come from kXmlSensors, so a sample's token and the declared sensor carry the
// same identifier. The entries are listed by hand: a sensor added to kXmlSensors needs a line here
// too, or its values have no declared sensor.
inline constexpr kelo::parsers::regex::RegexSensor kXmlRecordSensors[] = {
    {kXmlSensors[0].name, kXmlSensors[0].identifier}, {kXmlSensors[1].name, kXmlSensors[1].identifier},
    {kXmlSensors[2].name, kXmlSensors[2].identifier}, {kXmlSensors[3].name, kXmlSensors[3].identifier},
    {kXmlSensors[4].name, kXmlSensors[4].identifier},
};

// Shared by both text families, so a change here reaches Generic and Ancient alike. The initial
// stage 3 lines up with the name at position 3 of string 1104, counted from 0: "Programme
// running".
inline constexpr std::pair<int, int> kTextSettingValues[] = {
    {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 120000}, {gcsDateTimeHandling, 3},
    {gcsInitialStage, 3},          {gcsOptionalProperties, 7},
};

// The OEM characters become ANSI ones, then the control characters go.
inline kelo::corelib::CManagedObjectPtr<CParseFilter> PrintoutFilters() {
  auto ascii = kelo::corelib::MakeManaged<CParseFilterAscii>();
  // The conversion filter goes in as the argument of the control filter; the nesting fixes the
  // order told above.
  return kelo::corelib::MakeManaged<CParseFilterCtrl>(kAnyControl, ascii);
}

struct BhtGenericFamily {
  static constexpr shell::ParserIdentity kRow = {kParserBhtGeneric, IID_IParserBhtGeneric, u"BHT"};
  // No sensors are declared, as the text assemblies emit no sensor values.
  static constexpr regex::RegexModuleSettings kSettings = {kTextSettingValues, kIdsTextStateNames, {}};
  using Assembly = CTokenAssemblyBhtGeneric;
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters(LONG /*subtype*/) { return PrintoutFilters(); }
};

struct BhtAncientFamily {
  static constexpr shell::ParserIdentity kRow = {kParserBhtAncient, IID_IParserBhtAncient, u"BHT"};
  static constexpr regex::RegexModuleSettings kSettings = {kTextSettingValues, kIdsTextStateNames, {}};
  using Assembly = CTokenAssemblyBhtAncient;
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters(LONG /*subtype*/) { return PrintoutFilters(); }
};

struct BhtXmlFamily {
  static constexpr shell::ParserIdentity kRow = {kParserBhtXml, IID_IParserBhtGeneric, u"BHT"};
  using Parser = CBhtXmlParser;
  // The documents carry sample sets, so unlike the printouts this family also sets gcsSampling and
  // gcsRecordSections.
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 10000}, {gcsRecordingTimeout, 60000}, {gcsDateTimeHandling, 1},
      {gcsInitialStage, 3},         {gcsOptionalProperties, 15},  {gcsRecordSections, 1},
      {gcsSampling, 1},
  };
  // Declares the five sensors whose identifiers CParseDataBhtXml::OnSampleValue puts on its
  // values.
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kIdsXmlStateNames, kXmlRecordSensors};
};

}  // namespace kelo::parsers::bht
