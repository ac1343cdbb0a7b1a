/*
 * Sets up the Holzner XML parser by giving its base a Holzner parse data object made with a
 * pointer to this parser.
 */
#include "parsers/holzner_xml/holzner_xml_parser.h"

#include "parsers/holzner_xml/holzner_xml_family.h"
#include "parsers/holzner_xml/parse_data_holzner.h"

namespace kelo::parsers::holzner {

using kelo::corelib::MakeManagedAs;

CHolznerXmlParser::CHolznerXmlParser(CParserEvents* events) : CFamilyParser(events) {
  SetParseData(MakeManagedAs<CParseData, CParseDataHolzner>(this).Get());
}

}  // namespace kelo::parsers::holzner
