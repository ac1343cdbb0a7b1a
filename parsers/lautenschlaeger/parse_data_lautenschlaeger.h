// CParseDataLautenschlaeger: the printout's text with blanks and line ends
// folded (no option kept: runs of blanks become one, a line end is one line
// feed, empty lines vanish) and control characters dropped, cut into lines
// for the recogniser chain.
#pragma once

#include "parsers/lautenschlaeger/deliverable.h"
#include "parsers/stream/parse_data_stream_lines.h"

namespace kelo::parsers::lautenschlaeger {

class CParseDataLautenschlaeger : public CParseDataStreamLines {
 public:
  // The deliverable is constant data and outlives the object.
  explicit CParseDataLautenschlaeger(const Deliverable& deliverable)
      : CParseDataStreamLines(0), deliverable_(deliverable) {}

 protected:
  bool AcceptChar(BYTE byte) override;
  CTokenPtr MakeToken(const char* data, unsigned length) override;

 private:
  const Deliverable& deliverable_;
};

}  // namespace kelo::parsers::lautenschlaeger
