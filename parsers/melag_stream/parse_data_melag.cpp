/*
 * Filters the bytes that enter a line and makes a token of each finished line, falling back to
 * rubbish when the recogniser returns none.
 */
#include "parsers/melag_stream/parse_data_melag.h"

#include "parsers/stream/token_stream.h"

namespace kelo::parsers::melag_stream {

using kelo::corelib::MakeManaged;

bool CParseDataMelag::AcceptChar(BYTE byte) {
  if (chars_ == MelagCharSet::kFileText) return byte >= 31 && byte != 0x7F;
  switch (byte) {
    case 0xA7: case 0xC4: case 0xD6: case 0xDC: case 0xDF: case 0xE4: case 0xF6: case 0xFC: return true;
    default: return byte >= 0x20 && byte < 0x7F;
  }
}

CTokenPtr CParseDataMelag::MakeToken(const char* data, unsigned length) {
  // An empty unit gives no token at all, not even rubbish; without a recogniser, each other line
  // becomes rubbish.
  if (data == nullptr || length == 0) return {};
  CTokenPtr token = recognise_ != nullptr ? recognise_(parser_, data, length) : CTokenPtr();
  if (!token) token = MakeManaged<CTokenStreamRubbish>(data, length);
  return token;
}

}  // namespace kelo::parsers::melag_stream
