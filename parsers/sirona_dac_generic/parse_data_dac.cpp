/*
 * Turns printer text into tokens: Recognise has the first try, and a line it does not know becomes
 * a plain CTokenStreamLine, so that its text is not lost.
 */
#include "parsers/sirona_dac_generic/parse_data_dac.h"

#include "parsers/sirona_dac_generic/token_dac.h"

namespace kelo::parsers::dac {

using kelo::corelib::MakeManaged;

CParseDataDac::CParseDataDac() : CParseDataEsc(kKeepBlankRuns | kKeepEmptyLines, kGermanHighBytes) {}

CTokenPtr CParseDataDac::MakeToken(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  CTokenPtr token = Recognise(data, length);
  if (!token) token = MakeManaged<CTokenStreamLine>(data, length);
  return token;
}

}  // namespace kelo::parsers::dac
