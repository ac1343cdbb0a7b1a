// CParseDataAes: an Aesculap printer's text, runs of blanks kept as
// printed; the "a" with diaeresis of the printer's own code page (0x84)
// passes with the German letters of code page 1252.
#pragma once

#include "parsers/stream/parse_data_esc.h"

namespace kelo::parsers::aes {

class CParseDataAes : public CParseDataEsc {
 public:
  CParseDataAes();

 protected:
  CTokenPtr MakeToken(const char* data, unsigned length) override;
};

}  // namespace kelo::parsers::aes
