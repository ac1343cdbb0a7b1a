#include "parsers/stream/parse_data_stream_lines.h"

#include <algorithm>
#include <cstring>

#include "parsers/stream/token_stream.h"

namespace kelo::parsers {

using kelo::parsers::CTokenPtr;
using kelo::corelib::CManagedObject;

unsigned CParseDataStreamLines::CutUnit() {
  const char* text = GetText();
  const char* line_feed = static_cast<const char*>(std::memchr(text, '\n', GetLength()));
  return line_feed == nullptr ? 0 : static_cast<unsigned>(line_feed - text + 1);
}

CTokenPtr CParseDataStreamLines::NextToken(CManagedObject*) {
  const unsigned unit = CutUnit();
  if (unit == 0) return {};
  CTokenPtr token = MakeToken(GetText(), unit);
  unsigned used = unit;
  if (auto* stream = dynamic_cast<CTokenStream*>(token.Get()); stream != nullptr && stream->GetUnitLength() != 0) {
    used = stream->GetUnitLength();
  }
  Consume(std::min(used, GetLength()));
  return token;
}

}  // namespace kelo::parsers
