/*
 * Turns the report of one chunk into at most two log lines.
 */
#include "parsers/xml_input/xml_fault_log.h"

namespace kelo::parsers::xml_input {

std::string DescribeFaults(const FeedReport& report) {
  std::string text = "XML fault " + std::to_string(report.code) + " at line " + std::to_string(report.line) +
                     ", column " + std::to_string(report.column) + ": " + report.message;
  // Code, line and column belong to the first fault, so the count is added only from two on.
  if (report.faults > 1) text += " (" + std::to_string(report.faults) + " faults in the chunk)";
  if (report.gave_up) text += "; parsing restarts at the next document";
  return text;
}

void LogFaults(const FeedReport& report, CParserLog* log) {
  if (log == nullptr) return;
  if (report.faults != 0) log->Report(DescribeFaults(report));
  // Tested apart from the faults: a chunk without a fault can still have texts cut.
  if (report.truncated != 0) {
    log->Report("XML text cut to its bound: " + std::to_string(report.truncated) + " text(s) or value(s) in the chunk");
  }
}

}  // namespace kelo::parsers::xml_input
