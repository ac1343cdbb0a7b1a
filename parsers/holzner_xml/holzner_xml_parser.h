// CHolznerXmlParser: the parser of the XML protocol documents of Holzner
// steam sterilisers: the Generic states over the family's configuration and
// the documents' parse data, both of which read the device variant from it.
#pragma once

#include "parsers/regex_module/com_parser_ext.h"
#include "parsers/shell/family_parser.h"

namespace kelo::parsers::holzner {

struct HolznerXmlFamily;

class CHolznerXmlParser final : public shell::CFamilyParser<HolznerXmlFamily, CComParserExt> {
 public:
  explicit CHolznerXmlParser(CParserEvents* events);
};

}  // namespace kelo::parsers::holzner
