/*
 * Joins the inherited parser to the cycle documents: the constructor hands the base a new
 * CParseDataCisa as parse data.
 */
#include "parsers/cisa_xml/cisa_xml_parser.h"

#include "parsers/cisa_xml/cisa_xml_family.h"
#include "parsers/cisa_xml/parse_data_cisa.h"

namespace kelo::parsers::cisa_xml {

using kelo::corelib::MakeManagedAs;

CCisaXmlParser::CCisaXmlParser(CParserEvents* events) : CFamilyParser(events) {
  SetParseData(MakeManagedAs<CParseData, CParseDataCisa>().Get());
}

}  // namespace kelo::parsers::cisa_xml
