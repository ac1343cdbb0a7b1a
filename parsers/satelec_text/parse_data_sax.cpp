/*
 * Cuts buffered text into lines of at most 40 characters, each ended by a line feed, and makes a
 * token of each.
 */
#include "parsers/satelec_text/parse_data_sax.h"

#include <cstring>

#include "parsers/satelec_text/token_sax.h"

namespace kelo::parsers::sax {

using kelo::corelib::MakeManaged;

CParseDataSax::CParseDataSax() : CParseDataEsc(kKeepBlankRuns, kGermanHighBytes) {}

unsigned CParseDataSax::CutUnit() {
  const char* text = GetText();
  const unsigned length = GetLength();
  const auto* line_feed = static_cast<const char*>(std::memchr(text, '\n', length));
  if (line_feed != nullptr && static_cast<unsigned>(line_feed - text) < kLineWidth) {
    return static_cast<unsigned>(line_feed - text) + 1;
  }
  // Zero leaves the text waiting for more input; exactly 40 characters wait too, because only the
  // next one shows whether a cut is due.
  if (line_feed == nullptr && length <= kLineWidth) return 0;
  InsertAt(kLineWidth, '\n');
  return kLineWidth + 1;
}

CTokenPtr CParseDataSax::MakeToken(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  CTokenPtr token = Recognise(data, length);
  if (!token) token = MakeManaged<CTokenStreamRubbish>(data, length);
  return token;
}

}  // namespace kelo::parsers::sax
