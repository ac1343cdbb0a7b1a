#include "parsers/xml_input/xml_fault_log.h"

namespace kelo::parsers::xml_input {

std::string DescribeFaults(const FeedReport& report) {
  std::string text = "XML fault " + std::to_string(report.code) + " at line " + std::to_string(report.line) +
                     ", column " + std::to_string(report.column) + ": " + report.message;
  if (report.faults > 1) text += " (" + std::to_string(report.faults) + " faults in the chunk)";
  if (report.gave_up) text += "; parsing restarts at the next document";
  return text;
}

void LogFaults(const FeedReport& report, CParserLog* log) {
  if (report.faults == 0 || log == nullptr) return;
  log->Report(DescribeFaults(report));
}

}  // namespace kelo::parsers::xml_input
