// CParseDataSax: a Satelec printer's text, 40 characters wide. Runs of
// blanks are kept as printed; a longer line is cut after its 40th
// character, so that a line of exactly 40 characters is followed by an
// empty line of its own.
#pragma once

#include "parsers/stream/parse_data_esc.h"

namespace kelo::parsers::sax {

inline constexpr unsigned kLineWidth = 40;

class CParseDataSax : public CParseDataEsc {
 public:
  CParseDataSax();

 protected:
  unsigned CutUnit() override;
  CTokenPtr MakeToken(const char* data, unsigned length) override;
};

}  // namespace kelo::parsers::sax
