// CParseDataMediSafe: a MediSafe printer's text, runs of blanks kept as
// printed; the capital umlauts of the printer's own code page (0x8E, 0x99,
// 0x9A) pass with the letters of code page 1252.
#pragma once

#include "parsers/stream/parse_data_esc.h"

namespace kelo::parsers::medisafe {

class CParseDataMediSafe : public CParseDataEsc {
 public:
  CParseDataMediSafe();

 protected:
  CTokenPtr MakeToken(const char* data, unsigned length) override;
};

}  // namespace kelo::parsers::medisafe
