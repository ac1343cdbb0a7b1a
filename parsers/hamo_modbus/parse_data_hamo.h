// CParseDataHamo: the washer's lines with blanks and line ends folded (runs
// of blanks become one blank, a line end one line feed, empty lines vanish)
// and only ASCII letters, digits and "+,-.:<>|}" kept, cut into lines for
// the tag table.
#pragma once

#include "parsers/stream/parse_data_stream_lines.h"

namespace kelo::parsers::hamo {

class CParseDataHamo : public CParseDataStreamLines {
 public:
  CParseDataHamo() : CParseDataStreamLines(0) {}

 protected:
  bool AcceptChar(BYTE byte) override;
  CTokenPtr MakeToken(const char* data, unsigned length) override;
};

}  // namespace kelo::parsers::hamo
