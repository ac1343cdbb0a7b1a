#include "parsers/lautenschlaeger/parse_data_lautenschlaeger.h"

#include "parsers/lautenschlaeger/token_lautenschlaeger.h"

namespace kelo::parsers::lautenschlaeger {

using kelo::corelib::MakeManaged;

bool CParseDataLautenschlaeger::AcceptChar(BYTE byte) {
  // The German letters and the section sign of the printout's code page
  // (Latin-1) pass; of the rest, control characters (C0, DEL, C1) do not.
  switch (byte) {
    case 0xA7: case 0xC4: case 0xD6: case 0xDC: case 0xDF: case 0xE4: case 0xF6: case 0xFC: return true;
    default: break;
  }
  return byte >= 0x20 && byte != 0x7F && !(byte >= 0x80 && byte < 0xA0);
}

CTokenPtr CParseDataLautenschlaeger::MakeToken(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  CTokenPtr token = Recognise(data, length, deliverable_);
  if (!token) token = MakeManaged<CTokenStreamRubbish>(data, length);
  return token;
}

}  // namespace kelo::parsers::lautenschlaeger
