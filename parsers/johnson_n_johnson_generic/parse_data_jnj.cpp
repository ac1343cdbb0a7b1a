/*
 * Turns each non-empty unit of printer text into a token: the one Recognise makes, or a rubbish
 * token when it answers with none.
 */
#include "parsers/johnson_n_johnson_generic/parse_data_jnj.h"

#include "parsers/johnson_n_johnson_generic/token_jnj.h"

namespace kelo::parsers::jnj {

using kelo::corelib::MakeManaged;

CParseDataJnJ::CParseDataJnJ() : CParseDataEsc(kKeepBlankRuns, kGermanHighBytes) {}

CTokenPtr CParseDataJnJ::MakeToken(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  CTokenPtr token = Recognise(data, length);
  if (!token) token = MakeManaged<CTokenStreamRubbish>(data, length);
  return token;
}

}  // namespace kelo::parsers::jnj
