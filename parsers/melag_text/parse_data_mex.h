// CParseDataMex: a Melag printer's text. Blanks, empty lines and carriage
// returns are kept as printed; the German letters pass in both code pages
// the printers use (1252 and 850; the tokens rewrite the 850 ones).
#pragma once

#include "parsers/stream/parse_data_esc.h"

namespace kelo::parsers::melag_text {

class CParseDataMex : public CParseDataEsc {
 public:
  CParseDataMex();

 protected:
  CTokenPtr MakeToken(const char* data, unsigned length) override;
};

}  // namespace kelo::parsers::melag_text
