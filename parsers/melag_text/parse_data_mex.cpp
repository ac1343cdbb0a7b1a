#include "parsers/melag_text/parse_data_mex.h"

#include "parsers/melag_text/token_mex.h"

namespace kelo::parsers::melag_text {

using kelo::corelib::MakeManaged;

namespace {

// 0x84, the code-page-850 "a" with diaeresis, passes as well: the tokens
// rewrite it like the other 850 letters, which would be pointless were it
// dropped here.
constexpr BYTE kKeptHighBytes[] = {0x81, 0x84, 0x94, 0x99, 0xA7, 0xC4, 0xD6, 0xDC, 0xDF, 0xE1, 0xE4, 0xF6, 0xFC};

}  // namespace

CParseDataMex::CParseDataMex()
    : CParseDataEsc(kKeepBlankRuns | kKeepEmptyLines | kKeepCarriageReturns, kKeptHighBytes) {}

CTokenPtr CParseDataMex::MakeToken(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  CTokenPtr token = Recognise(data, length);
  if (!token) token = MakeManaged<CTokenStreamLine>(data, length);
  return token;
}

}  // namespace kelo::parsers::melag_text
