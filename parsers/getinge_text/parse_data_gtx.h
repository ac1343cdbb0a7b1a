// CParseDataGtx: a Getinge printer's text, runs of blanks, empty lines and
// carriage returns kept as printed; the printer's own "u" with diaeresis
// (0xF5) passes with the German letters of code page 1252.
#pragma once

#include "parsers/stream/parse_data_esc.h"

namespace kelo::parsers::gtx {

class CParseDataGtx : public CParseDataEsc {
 public:
  CParseDataGtx();

 protected:
  CTokenPtr MakeToken(const char* data, unsigned length) override;
};

}  // namespace kelo::parsers::gtx
