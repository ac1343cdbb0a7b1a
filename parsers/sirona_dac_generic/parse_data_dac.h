// CParseDataDac: a Sirona DAC printer's text, runs of blanks and empty
// lines kept as printed (an empty line after the result ends a cycle).
#pragma once

#include "parsers/stream/parse_data_esc.h"

namespace kelo::parsers::dac {

class CParseDataDac : public CParseDataEsc {
 public:
  CParseDataDac();

 protected:
  CTokenPtr MakeToken(const char* data, unsigned length) override;
};

}  // namespace kelo::parsers::dac
