// CBhtXmlParser: the parser of the BHT washers' XML cycle documents: the
// Generic states over the family's settings and the documents' parse data.
#pragma once

#include "parsers/regex_module/com_parser_ext.h"
#include "parsers/shell/family_parser.h"

namespace kelo::parsers::bht {

struct BhtXmlFamily;

class CBhtXmlParser final : public shell::CFamilyParser<BhtXmlFamily, CComParserExt> {
 public:
  explicit CBhtXmlParser(CParserEvents* events);
};

}  // namespace kelo::parsers::bht
