// CZaredXmlParser: the parser of a Zared washer-disinfector's documentation
// interface: the Generic states over the family's configuration, with its
// A0 value, and the documents' parse data.
#pragma once

#include "parsers/regex_module/com_parser_ext.h"
#include "parsers/shell/family_parser.h"

namespace kelo::parsers::zared_xml {

struct ZaredXmlFamily;

class CZaredXmlParser final : public shell::CFamilyParser<ZaredXmlFamily, CComParserExt> {
 public:
  explicit CZaredXmlParser(CParserEvents* events);
};

}  // namespace kelo::parsers::zared_xml
