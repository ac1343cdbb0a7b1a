// CCisaXmlParser: the parser of the cycle documents of Cisa sterilisers:
// the Generic states over the family's settings and the documents' parse
// data.
#pragma once

#include "parsers/framework/com_parser.h"
#include "parsers/shell/family_parser.h"

namespace kelo::parsers::cisa_xml {

struct CisaXmlFamily;

class CCisaXmlParser final : public shell::CFamilyParser<CisaXmlFamily> {
 public:
  explicit CCisaXmlParser(CParserEvents* events);
};

}  // namespace kelo::parsers::cisa_xml
