// CParseDataIms: the IMS line stream with blanks and line ends folded (runs
// of blanks become one blank, a line end one line feed, empty lines vanish)
// and control characters dropped, cut into lines for the keyword table.
#pragma once

#include "parsers/stream/parse_data_stream_lines.h"

namespace kelo::parsers::ims {

class CParseDataIms : public CParseDataStreamLines {
 public:
  CParseDataIms() : CParseDataStreamLines(0) {}

 protected:
  bool AcceptChar(BYTE byte) override;
  CTokenPtr MakeToken(const char* data, unsigned length) override;
};

}  // namespace kelo::parsers::ims
