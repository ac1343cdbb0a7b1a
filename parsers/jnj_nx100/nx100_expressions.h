// The header lines of an NX100 report, found in a line's first column.
#pragma once

#include <span>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::nx100 {

enum HeaderId {
  kNoHeader = -1,
  kReportLine = 0,  // "IMS-": from here on lines are echoed as text
  kSerialLine = 1,
  kCycleNumberLine = 2,
  kChosenCycleLine = 3,
  kStartLine = 4,
  kEndLine = 5,
  kStatusLine = 6,
};

std::span<const kelo::parsers::regex::ExpressionRow> HeaderExpressions();

}  // namespace kelo::parsers::nx100
