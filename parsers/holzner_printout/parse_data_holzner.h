// CParseDataHolzner: the printout's text with blanks and line ends folded
// (runs of blanks become one, a line end one line feed, empty lines vanish)
// and control characters dropped, cut into lines for the recogniser chain.
#pragma once

#include "parsers/stream/parse_data_stream_lines.h"

namespace kelo::parsers::holzner {

class CParseDataHolzner : public CParseDataStreamLines {
 public:
  CParseDataHolzner() : CParseDataStreamLines(0) {}

 protected:
  bool AcceptChar(BYTE byte) override;
  CTokenPtr MakeToken(const char* data, unsigned length) override;
};

}  // namespace kelo::parsers::holzner
