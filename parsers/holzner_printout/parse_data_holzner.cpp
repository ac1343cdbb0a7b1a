#include "parsers/holzner_printout/parse_data_holzner.h"

#include "parsers/holzner_printout/token_holzner.h"

namespace kelo::parsers::holzner {

using kelo::corelib::MakeManaged;

bool CParseDataHolzner::AcceptChar(BYTE byte) {
  // Printable ASCII and Latin-1 letters and signs (the German ones, the
  // section and degree signs among them); control characters, DEL and the
  // C1 range never.
  return (byte >= 0x20 && byte < 0x7F) || byte >= 0xA0;
}

CTokenPtr CParseDataHolzner::MakeToken(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  CTokenPtr token = Recognise(data, length);
  if (!token) token = MakeManaged<CTokenStreamRubbish>(data, length);
  return token;
}

}  // namespace kelo::parsers::holzner
