/*
 * Turns printer text into tokens, trying Recognise first and falling back to a rubbish token when
 * it gives none; the constructor sets the blank handling and the high bytes the base keeps.
 */
#include "parsers/medisafe_generic/parse_data_medisafe.h"

#include "parsers/medisafe_generic/token_medisafe.h"

namespace kelo::parsers::medisafe {

using kelo::corelib::MakeManaged;

namespace {

constexpr BYTE kKeptHighBytes[] = {0x8E, 0x99, 0x9A, 0xA7, 0xC4, 0xC6, 0xD6, 0xDC, 0xDF, 0xE4, 0xF6, 0xFC};

}  // namespace

CParseDataMediSafe::CParseDataMediSafe() : CParseDataEsc(kKeepBlankRuns, kKeptHighBytes) {}

CTokenPtr CParseDataMediSafe::MakeToken(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  CTokenPtr token = Recognise(data, length);
  if (!token) token = MakeManaged<CTokenStreamRubbish>(data, length);
  return token;
}

}  // namespace kelo::parsers::medisafe
