// The expression table of the AtOs AWD printout (German or English, 24
// characters a line): model, serial, cycle, start, program and result
// lines, stage times, the total time, dash and tilde lines.
#pragma once

#include <span>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::atos_awd {

enum LineId {
  kOtherLine = 0,
  kModelLine = 1,
  kSerialLine = 2,
  kCycleLine = 3,
  kProgramLine = 4,
  kStartLine = 5,
  kDateLine = 6,
  kResultLine = 7,
  kInterruptedLine = 8,
  kDashLine = 9,
  kTildeLine = 10,
  kStageTimeLine = 11,
  kTotalTimeLine = 12,
};

std::span<const kelo::parsers::regex::ExpressionRow> Expressions();

}  // namespace kelo::parsers::atos_awd
