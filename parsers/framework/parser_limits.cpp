#include "parsers/framework/parser_limits.h"

#include <cstdio>

namespace kelo::parsers {

bool CParserLog::ReportOnce(ParserLimit limit, const std::string& text) {
  if (WasReported(limit)) return false;
  m_reported |= Bit(limit);
  if (m_sink) {
    m_sink(text);
  } else {
    std::fprintf(stderr, "parser: %s\n", text.c_str());
  }
  return true;
}

}  // namespace kelo::parsers
