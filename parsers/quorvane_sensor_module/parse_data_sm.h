// CParseDataSm: the sensor module's stream with blanks and line ends folded
// (runs of blanks and tabs become one blank, a line end one line feed,
// empty lines vanish) and only letters, digits and "+,-.:<>" kept, cut into
// lines for the keyword table.
#pragma once

#include "parsers/stream/parse_data_stream_lines.h"

namespace kelo::parsers::sm {

class CParseDataSm : public CParseDataStreamLines {
 public:
  CParseDataSm() : CParseDataStreamLines(0) {}

 protected:
  bool AcceptChar(BYTE byte) override;
  CTokenPtr MakeToken(const char* data, unsigned length) override;
};

}  // namespace kelo::parsers::sm
