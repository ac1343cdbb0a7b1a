#include "parsers/thermo_ims/parse_data_ims.h"

#include "parsers/stream/line_text.h"
#include "parsers/thermo_ims/token_ims.h"

namespace kelo::parsers::ims {

// The device writes Windows Latin-1: its letters above 0x7F (the German
// ones, the section sign) pass with the rest of the text.
bool CParseDataIms::AcceptChar(BYTE byte) { return !stream::IsControlChar(byte); }

CTokenPtr CParseDataIms::MakeToken(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  return RecogniseIms(data, length);
}

}  // namespace kelo::parsers::ims
