#include "parsers/faro_generic/parse_data_faro.h"

#include "parsers/faro_generic/token_faro.h"
#include "parsers/stream/line_text.h"

namespace kelo::parsers::faro {

// The printout's Latin-1 text above 0x9F passes with its German letters.
bool CParseDataFaro::AcceptChar(BYTE byte) { return !stream::IsControlChar(byte); }

// Every unit is a line of the printout.
CTokenPtr CParseDataFaro::MakeToken(const char* data, unsigned length) { return RecogniseFaro(data, length); }

}  // namespace kelo::parsers::faro
