// CParseDataHg: the HG printout with blanks and line ends folded (runs of
// blanks and tabs become one blank, a line end one line feed, empty lines
// vanish) and control characters dropped, cut into lines for the header
// table and the measurement lines.
#pragma once

#include "parsers/stream/parse_data_stream_lines.h"

namespace kelo::parsers::hmc {

class CParseDataHg : public CParseDataStreamLines {
 public:
  CParseDataHg() : CParseDataStreamLines(0) {}

 protected:
  bool AcceptChar(BYTE byte) override;
  CTokenPtr MakeToken(const char* data, unsigned length) override;
};

}  // namespace kelo::parsers::hmc
