/*
 * Turns the printer's bytes into tokens: the base class is set up with what to keep, and MakeToken
 * has Recognise type the line at the start of the data.
 */
#include "parsers/aeskulap_text/parse_data_aes.h"

#include "parsers/aeskulap_text/token_aes.h"

namespace kelo::parsers::aes {

using kelo::corelib::MakeManaged;

namespace {

constexpr BYTE kKeptHighBytes[] = {0x84, 0xC4, 0xD6, 0xDC, 0xDF, 0xE4, 0xF6, 0xFC};

}  // namespace

CParseDataAes::CParseDataAes() : CParseDataEsc(kKeepBlankRuns, kKeptHighBytes) {}

// Null or empty data gives an empty pointer, not a token.
CTokenPtr CParseDataAes::MakeToken(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  CTokenPtr token = Recognise(data, length);
  if (!token) token = MakeManaged<CTokenStreamRubbish>(data, length);
  return token;
}

}  // namespace kelo::parsers::aes
