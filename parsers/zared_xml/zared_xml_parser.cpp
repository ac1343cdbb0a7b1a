/*
 * Ties the family together: the configuration takes its settings from ZaredXmlFamily, and the
 * parser installs its parse data on construction.
 */
#include "parsers/zared_xml/zared_xml_parser.h"

#include "parsers/zared_xml/parse_data_zared_xml.h"
#include "parsers/zared_xml/zared_xml_family.h"
#include "parsers/zero_value/store_calculated_value_zero.h"

namespace kelo::parsers::zared_xml {

using kelo::corelib::MakeManagedAs;

CZaredXmlConfig::CZaredXmlConfig(CComParser* parser) : CRegexModuleConfig(parser, ZaredXmlFamily::kSettings) {}

// With null or a section of another type the cast gives null, and the result is false with nothing
// registered.
bool CZaredXmlConfig::RegisterCalculatedValues(CStoreCalculatedValues* values) {
  auto* section = dynamic_cast<CStoreCalculatedValuesExt*>(values);
  return section != nullptr && RegisterZeroValueA(*section);
}

CZaredXmlParser::CZaredXmlParser(CParserEvents* events) : CFamilyParser(events) {
  SetParseData(MakeManagedAs<CParseData, CParseDataZaredXml>().Get());
}

}  // namespace kelo::parsers::zared_xml
