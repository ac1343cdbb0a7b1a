/*
 * Filters the incoming bytes and turns each cut line into a token, falling back to a rubbish token
 * when RecogniseHv finds no keyword.
 */
#include "parsers/hmc_hv/parse_data_hv.h"

#include <cctype>
#include <cstring>

#include "parsers/hmc_hv/token_hv.h"
#include "parsers/stream/line_text.h"

namespace kelo::parsers::hmc {

using kelo::corelib::MakeManaged;

bool CParseDataHv::AcceptChar(BYTE byte) {
  if (std::isdigit(byte) != 0 || stream::IsLetter(static_cast<char>(byte))) return true;
  // strchr also finds the terminating zero, so without the first test a NUL byte would be
  // accepted. A slash is not in the set: "12/05" becomes "1205".
  return byte != 0 && std::strchr("+,-.:<>", byte) != nullptr;
}

CTokenPtr CParseDataHv::MakeToken(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  CTokenPtr token = RecogniseHv(data, length);
  if (!token) token = MakeManaged<CTokenStreamRubbish>(data, length);
  return token;
}

}  // namespace kelo::parsers::hmc
