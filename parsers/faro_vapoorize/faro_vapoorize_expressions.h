// The expression table of the Faro Vapoorize report: serial number, cycle
// number, start date, stage lines with their times, sample lines of a time
// and two values, and the closing line.
#pragma once

#include <span>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::faro_vapoorize {

enum LineId {
  kOtherLine = 0,
  kSerialLine = 1,
  kCycleNumberLine = 2,
  kStartLine = 3,
  kStageLine = 4,
  kSampleLine = 5,
  kClosingLine = 6,
  kErrorLine = 7,
};

std::span<const kelo::parsers::regex::ExpressionRow> Expressions();

}  // namespace kelo::parsers::faro_vapoorize
