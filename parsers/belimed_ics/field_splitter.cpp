#include "parsers/belimed_ics/field_splitter.h"

namespace kelo::parsers::belimed_ics {

namespace {

constexpr char kEscape = '\\';
constexpr char kSeparator = ';';
constexpr char kQuote = '"';

}  // namespace

SplitLine SplitFields(std::string_view line) {
  SplitLine out;
  if (line.empty()) return out;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == kEscape) {
      if (i + 1 == line.size()) {
        out.broken = true;
        return out;
      }
      char next = line[++i];
      if (next == 'n') {
        field += '\n';
      } else if (next == kEscape || next == kSeparator || next == kQuote) {
        field += next;
      } else {
        out.broken = true;
        return out;
      }
    } else if (c == kQuote) {
      quoted = !quoted;
    } else if (c == kSeparator && !quoted) {
      out.fields.push_back(std::move(field));
      field.clear();
    } else {
      field += c;
    }
  }
  out.fields.push_back(std::move(field));
  return out;
}

}  // namespace kelo::parsers::belimed_ics
