/*
 * Constructs the DGS parser over its family base and installs a managed CParseDataZaredDgs as the
 * parse data that tokenizes the answers.
 */
#include "parsers/zared_xml_dgs/zared_dgs_parser.h"

#include "parsers/zared_xml_dgs/parse_data_zared_dgs.h"
#include "parsers/zared_xml_dgs/zared_dgs_family.h"

namespace kelo::parsers::zared_dgs {

using kelo::corelib::MakeManagedAs;

CZaredDgsParser::CZaredDgsParser(CParserEvents* events) : CFamilyParser(events) {
  SetParseData(MakeManagedAs<CParseData, CParseDataZaredDgs>().Get());
}

}  // namespace kelo::parsers::zared_dgs
