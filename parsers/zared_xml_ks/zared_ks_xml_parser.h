// CZaredKsXmlParser: the parser of the XML documents of a Zared KS washer's
// data interface: the Generic states over the family's settings and the
// documents' parse data, which reads the device variant from it.
#pragma once

#include "parsers/regex_module/com_parser_ext.h"
#include "parsers/shell/family_parser.h"

namespace kelo::parsers::zared_ks {

struct ZaredKsXmlFamily;

class CZaredKsXmlParser final : public shell::CFamilyParser<ZaredKsXmlFamily, CComParserExt> {
 public:
  explicit CZaredKsXmlParser(CParserEvents* events);
};

}  // namespace kelo::parsers::zared_ks
