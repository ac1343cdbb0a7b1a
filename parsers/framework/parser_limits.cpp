#include "parsers/framework/parser_limits.h"

#include <cstdio>

namespace kelo::parsers {

bool CParserLog::ReportOnce(ParserLimit limit, const std::string& text) {
  if (WasReported(limit)) return false;
  reported_ |= Bit(limit);
  Note(text);
  return true;
}

void CParserLog::Note(const std::string& text) {
  if (sink_) {
    sink_(text);
  } else {
    std::fprintf(stderr, "parser: %s\n", text.c_str());
  }
}

}  // namespace kelo::parsers
