/*
 * Filters the incoming bytes and turns each piece of text into a token for the state engine.
 */
#include "parsers/prestige_medical_generic/parse_data_pm.h"

#include "parsers/prestige_medical_generic/token_pm.h"
#include "parsers/stream/line_text.h"

namespace kelo::parsers::prestige {

using kelo::corelib::MakeManaged;

// Latin-1 text above 0x9F passes as well.
bool CParseDataPm::AcceptChar(BYTE byte) { return !stream::IsControlChar(byte); }

CTokenPtr CParseDataPm::MakeToken(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  CTokenPtr token = RecognisePm(data, length);
  // Recognition comes first; text it does not know still yields a token, so it can count as a line
  // received.
  if (!token) token = MakeManaged<CTokenStreamRubbish>(data, length);
  return token;
}

}  // namespace kelo::parsers::prestige
