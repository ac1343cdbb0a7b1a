/*
 * Passes a parser's diagnostics to the sink, or to stderr without one, and keeps one bit per
 * reported limit and the device message last written.
 */
#include "parsers/framework/parser_limits.h"

#include <cstdio>

namespace kelo::parsers {

bool CParserLog::ReportOnce(ParserLimit limit, const std::string& text) {
  if (WasReported(limit)) return false;
  // Marked before the sink runs, so a sink that reports the same limit again does not recurse.
  reported_ |= Bit(limit);
  Report(text);
  return true;
}

void CParserLog::Report(const std::string& text) {
  if (sink_) {
    sink_(text);
  } else {
    std::fprintf(stderr, "parser: %s\n", text.c_str());
  }
}

void CParserLog::ShowDeviceMessage(const std::string& text) {
  if (!message_sink_ || text.empty() || text == shown_) return;
  if (message_sink_(text)) shown_ = text;
}

void CParserLog::TakeBackDeviceMessage() {
  if (!message_sink_ || shown_.empty()) return;
  if (message_sink_(std::string())) shown_.clear();
}

}  // namespace kelo::parsers
