#include "parsers/stream/token_stream.h"

#include "parsers/stream/stream_values.h"

namespace kelo::parsers {

std::string TrimmedText(const std::string& text) { return std::string(kelo::parsers::stream::Trimmed(text)); }

CTokenStreamRubbish::CTokenStreamRubbish(const char* data, unsigned length) {
  if (data == nullptr) return;
  const std::string_view unit = kelo::parsers::stream::FirstLine(data, length);
  SetUnitLength(static_cast<unsigned>(unit.size()));
  SetText(TrimmedText(std::string(unit)));
}

CTokenStreamLine::CTokenStreamLine(const char* data, unsigned length) {
  if (data == nullptr) return;
  const std::string_view unit = kelo::parsers::stream::FirstLine(data, length);
  SetUnitLength(static_cast<unsigned>(unit.size()));
  SetText(std::string(unit));
}

}  // namespace kelo::parsers
