// CWnHLiLaParser: the parser of the HTML cycle reports of W&H Lisa and Lara
// sterilisers: the Generic states over the family's settings and the
// reports' parse data.
#pragma once

#include "parsers/framework/com_parser.h"
#include "parsers/shell/family_parser.h"

namespace kelo::parsers::wnh_lila {

struct WnHLiLaFamily;

class CWnHLiLaParser final : public shell::CFamilyParser<WnHLiLaFamily> {
 public:
  explicit CWnHLiLaParser(CParserEvents* events);
};

}  // namespace kelo::parsers::wnh_lila
