#include "parsers/getinge_text/parse_data_gtx.h"

#include "parsers/getinge_text/token_gtx.h"

namespace kelo::parsers::gtx {

using kelo::corelib::MakeManaged;

namespace {

// 0xF5 passes as well: the tokens rewrite it, which would be pointless
// were it dropped here.
constexpr BYTE kKeptHighBytes[] = {0xA7, 0xC4, 0xD6, 0xDC, 0xDF, 0xE4, 0xF5, 0xF6, 0xFC};

}  // namespace

CParseDataGtx::CParseDataGtx()
    : CParseDataEsc(kKeepBlankRuns | kKeepEmptyLines | kKeepCarriageReturns, kKeptHighBytes) {}

CTokenPtr CParseDataGtx::MakeToken(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  CTokenPtr token = Recognise(data, length);
  if (!token) token = MakeManaged<CTokenStreamRubbish>(data, length);
  return token;
}

}  // namespace kelo::parsers::gtx
