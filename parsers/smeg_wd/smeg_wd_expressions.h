// The expression table of the Smeg washer-disinfector report: labelled
// lines and result words in five languages, time-stamped process lines.
#pragma once

#include <span>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::smeg_wd {

enum LineId {
  kOtherLine = 0,
  kSerialLine = 1,
  kCounterLine = 2,
  kProgramLine = 3,
  kCompleteLine = 4,
  kAbortedLine = 5,
  kDateTimeLine = 6,
  kOperatorLine = 7,  // a process line with the operator
  kProcessLine = 8,
};

std::span<const kelo::parsers::regex::ExpressionRow> Expressions();

}  // namespace kelo::parsers::smeg_wd
