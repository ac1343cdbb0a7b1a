/*
 * Installs the parse data for the documents while the parser is being constructed, giving that
 * data the parser it belongs to.
 */
#include "parsers/zared_xml_ks/zared_ks_xml_parser.h"

#include "parsers/zared_xml_ks/parse_data_zared_ks_xml.h"
#include "parsers/zared_xml_ks/zared_xml_ks_family.h"

namespace kelo::parsers::zared_ks {

using kelo::corelib::MakeManagedAs;

CZaredKsXmlParser::CZaredKsXmlParser(CParserEvents* events) : CFamilyParser(events) {
  SetParseData(MakeManagedAs<CParseData, CParseDataZaredKsXml>(this).Get());
}

}  // namespace kelo::parsers::zared_ks
