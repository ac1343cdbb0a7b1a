#include "parsers/stream/parse_data_stream_lines.h"

#include <algorithm>
#include <cstring>

#include "parsers/stream/token_stream.h"

CTokenPtr CParseDataStreamLines::NextToken(CManagedObject*) {
  const char* text = GetText();
  const char* line_feed = static_cast<const char*>(std::memchr(text, '\n', GetLength()));
  if (line_feed == nullptr) return {};
  const auto unit = static_cast<unsigned>(line_feed - text + 1);
  CTokenPtr token = MakeToken(text, unit);
  unsigned used = unit;
  if (auto* stream = dynamic_cast<CTokenStream*>(token.Get()); stream != nullptr && stream->GetUnitLength() != 0) {
    used = stream->GetUnitLength();
  }
  Consume(std::min(used, GetLength()));
  return token;
}
