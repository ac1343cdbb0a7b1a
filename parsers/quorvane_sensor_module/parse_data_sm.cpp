#include "parsers/quorvane_sensor_module/parse_data_sm.h"

#include <cctype>
#include <cstring>

#include "parsers/quorvane_sensor_module/token_sm.h"
#include "parsers/stream/line_text.h"
#include "parsers/stream/token_stream.h"

namespace kelo::parsers::sm {

using kelo::corelib::MakeManaged;

bool CParseDataSm::AcceptChar(BYTE byte) {
  if (std::isdigit(byte) != 0 || stream::IsLetter(static_cast<char>(byte))) return true;
  return byte != 0 && std::strchr("+,-.:<>", byte) != nullptr;
}

CTokenPtr CParseDataSm::MakeToken(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  // A unit of a line end alone (the stream's first) is no line: it gives
  // an empty, invalid rubbish token, never a recogniser's.
  if (TrimmedText(stream::LineOf(data, length)).empty()) return MakeManaged<CTokenStreamRubbish>(data, length);
  CTokenPtr token = RecogniseSm(data, length);
  if (!token) token = MakeManaged<CTokenStreamRubbish>(data, length);
  return token;
}

}  // namespace kelo::parsers::sm
