// CZaredDgsParser: the parser of a Zared machine's DGS web service: the
// Generic states over the family's settings and the answers' parse data.
#pragma once

#include "parsers/regex_module/com_parser_ext.h"
#include "parsers/shell/family_parser.h"

namespace kelo::parsers::zared_dgs {

struct ZaredDgsFamily;

class CZaredDgsParser final : public shell::CFamilyParser<ZaredDgsFamily, CComParserExt> {
 public:
  explicit CZaredDgsParser(CParserEvents* events);
};

}  // namespace kelo::parsers::zared_dgs
