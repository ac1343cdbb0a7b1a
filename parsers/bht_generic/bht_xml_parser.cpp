/*
 * Gives the XML parser its parse data at construction, so that cycle documents are read by
 * CParseDataBhtXml.
 */
#include "parsers/bht_generic/bht_xml_parser.h"

#include "parsers/bht_generic/bht_families.h"
#include "parsers/bht_generic/parse_data_bht_xml.h"

namespace kelo::parsers::bht {

using kelo::corelib::MakeManagedAs;

CBhtXmlParser::CBhtXmlParser(CParserEvents* events) : CFamilyParser(events) {
  SetParseData(MakeManagedAs<CParseData, CParseDataBhtXml>(this).Get());
}

}  // namespace kelo::parsers::bht
