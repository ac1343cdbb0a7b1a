#include "parsers/stream/token_stream.h"

#include <cstring>

std::string TrimmedText(const std::string& text) {
  constexpr const char* kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

CTokenStreamRubbish::CTokenStreamRubbish(const char* data, unsigned length) {
  if (data == nullptr) return;
  const char* line_feed = static_cast<const char*>(std::memchr(data, '\n', length));
  const unsigned unit = line_feed != nullptr ? static_cast<unsigned>(line_feed - data + 1) : length;
  SetUnitLength(unit);
  SetText(TrimmedText(std::string(data, unit)));
}
