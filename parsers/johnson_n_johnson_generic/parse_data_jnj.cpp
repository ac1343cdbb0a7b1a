#include "parsers/johnson_n_johnson_generic/parse_data_jnj.h"

#include "parsers/johnson_n_johnson_generic/token_jnj.h"

namespace kelo::parsers::jnj {

namespace {

constexpr BYTE kKeptHighBytes[] = {0xA7, 0xC4, 0xD6, 0xDC, 0xDF, 0xE4, 0xF6, 0xFC};

}  // namespace

CParseDataJnJ::CParseDataJnJ() : CParseDataEsc(kKeepBlankRuns, kKeptHighBytes) {}

CTokenPtr CParseDataJnJ::MakeToken(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  CTokenPtr token = Recognise(data, length);
  if (!token) token = new CTokenStreamRubbish(data, length);
  return token;
}

}  // namespace kelo::parsers::jnj
