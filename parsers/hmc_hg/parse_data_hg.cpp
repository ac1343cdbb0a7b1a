#include "parsers/hmc_hg/parse_data_hg.h"

#include "parsers/hmc_hg/token_hg.h"
#include "parsers/stream/line_text.h"

namespace kelo::parsers::hmc {

using kelo::corelib::MakeManaged;

// The printout's Latin-1 text above 0x9F passes as well.
bool CParseDataHg::AcceptChar(BYTE byte) { return !stream::IsControlChar(byte); }

CTokenPtr CParseDataHg::MakeToken(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  CTokenPtr token = RecogniseHg(data, length);
  if (!token) token = MakeManaged<CTokenStreamRubbish>(data, length);
  return token;
}

}  // namespace kelo::parsers::hmc
