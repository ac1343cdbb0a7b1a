// CParseDataFaro: the Faro printer text with every blank kept, a tab one
// blank unless it follows a blank, carriage return and line feed one line
// end, and empty lines kept as units of their own; control characters are
// dropped, the printout's German letters and section sign pass.
#pragma once

#include "parsers/stream/parse_data_stream_lines.h"

namespace kelo::parsers::faro {

class CParseDataFaro : public CParseDataStreamLines {
 public:
  CParseDataFaro() : CParseDataStreamLines(kKeepBlankRuns | kKeepEmptyLines) {}

 protected:
  bool AcceptChar(BYTE byte) override;
  CTokenPtr MakeToken(const char* data, unsigned length) override;
};

}  // namespace kelo::parsers::faro
