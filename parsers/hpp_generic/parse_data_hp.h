// CParseDataHp: the H+P stream with blanks and line ends folded (runs of
// blanks become one blank, a line end one line feed, empty lines vanish)
// and only letters, digits and ":<>-" kept, cut into lines for the key
// table. A status or measurement line that cannot be read whole is dropped
// and reported on the diagnostic output, the first one of each parser.
#pragma once

#include "parsers/stream/parse_data_stream_lines.h"

namespace kelo::parsers::hpp {

class CParseDataHp : public CParseDataStreamLines {
 public:
  CParseDataHp() : CParseDataStreamLines(0) {}

 protected:
  bool AcceptChar(BYTE byte) override;
  CTokenPtr MakeToken(const char* data, unsigned length) override;
};

}  // namespace kelo::parsers::hpp
