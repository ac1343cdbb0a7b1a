#include "parsers/sirona_dac_generic/parse_data_dac.h"

#include "parsers/sirona_dac_generic/token_dac.h"

namespace kelo::parsers::dac {

namespace {

constexpr BYTE kKeptHighBytes[] = {0xA7, 0xC4, 0xD6, 0xDC, 0xDF, 0xE4, 0xF6, 0xFC};

}  // namespace

CParseDataDac::CParseDataDac() : CParseDataEsc(kKeepBlankRuns | kKeepEmptyLines, kKeptHighBytes) {}

CTokenPtr CParseDataDac::MakeToken(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  CTokenPtr token = Recognise(data, length);
  if (!token) token = new CTokenStreamLine(data, length);
  return token;
}

}  // namespace kelo::parsers::dac
