// CParseDataPm: the Prestige Medical text with blanks and line ends folded
// (runs of blanks and tabs become one blank, a line end one line feed,
// empty lines vanish) and control characters dropped, cut into lines for
// the name table and the measurement lines.
#pragma once

#include "parsers/stream/parse_data_stream_lines.h"

namespace kelo::parsers::prestige {

class CParseDataPm : public CParseDataStreamLines {
 public:
  CParseDataPm() : CParseDataStreamLines(0) {}

 protected:
  bool AcceptChar(BYTE byte) override;
  CTokenPtr MakeToken(const char* data, unsigned length) override;
};

}  // namespace kelo::parsers::prestige
